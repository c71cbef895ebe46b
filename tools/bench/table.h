#pragma once

#include <string>

#include "engine/base/list.h"

namespace kivo::bench {

/// One line of the performance table: what was measured, against which limit.
struct Row {
  std::string Work;
  /// In the row's unit: a ratio, a count, megabytes or a share; for the unit "F" seconds, which the table divides by
  /// the empty frame as it stands at the end.
  double Measured = 0;
  double Limit = 0;
  std::string Unit;
  /// What stood behind the figure, such as the times themselves.
  std::string Detail;

  double Value() const;
  bool Holds() const { return Value() <= Limit; }
};

/// The rows in the order in which they were measured.
class Table {
 public:
  static void Add(Row row);
  static const List<Row>& Rows();
  /// Markdown, as docs/performance.md shows it.
  static std::string Format();
};

}  // namespace kivo::bench
