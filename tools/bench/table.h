#pragma once

#include <string>

#include "engine/base/list.h"

namespace kivo::bench {

/// One line of the performance table: what was measured, against which limit.
struct Row {
  std::string Work;
  /// In the row's unit: a multiple of the empty frame, a ratio, a count, megabytes or a share.
  double Measured = 0;
  double Limit = 0;
  std::string Unit;
  /// What stood behind the figure, such as the times themselves.
  std::string Detail;

  bool Holds() const { return Measured <= Limit; }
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
