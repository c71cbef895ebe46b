/*
 * Collects benchmark rows in one process-wide list and renders them as a Markdown table, followed
 * by the details.
 */
#include "bench/table.h"

#include "bench/bench.h"

#include <fmt/format.h>

namespace kivo::bench {
namespace {

// Built on the first call, so adding rows does not depend on static initialization order.
List<Row>& rows() {
  static List<Row> table;
  return table;
}

// Any other unit, "F" included, falls through to two decimals: 1.5 gives "1.50 F".
std::string Figure(double value, const std::string& unit) {
  if (unit == "%") return fmt::format("{:.1f}%", value);
  if (unit == "MB") return fmt::format("{:.0f} MB", value);
  if (unit == "allocations") return fmt::format("{:.1f}", value);
  return fmt::format("{:.2f} {}", value, unit);
}

}  // namespace

// Divides anew on each call: 0.03 s over an empty frame of 0.02 s gives 1.5.
double Row::Value() const { return Unit == "F" ? Measured / EmptyFrame() : Measured; }

void Table::Add(Row row) { rows().Add(std::move(row)); }

const List<Row>& Table::Rows() { return rows(); }

std::string Table::Format() {
  std::string text = "| work | measured | at most | |\n|---|---|---|---|\n";
  for (const Row& row : rows()) {
    text += fmt::format("| {} | {} | {} | {} |\n", row.Work, Figure(row.Value(), row.Unit), Figure(row.Limit, row.Unit),
                        row.Holds() ? "holds" : "**miss**");
  }
  text += fmt::format("\nF was {:.2f} ms, the median of {} empty frames taken before each measurement.\n",
                      EmptyFrame() * 1000, EmptyFrameTimes().size());
  // A second pass, because detail lines between the rows would break up the table.
  for (const Row& row : rows()) {
    if (!row.Detail.empty()) text += fmt::format("\n- {}: {}", row.Work, row.Detail);
  }
  return text + "\n";
}

}  // namespace kivo::bench
