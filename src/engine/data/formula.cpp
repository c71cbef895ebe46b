/*
 * Reads a formula by recursive descent and works out its value on the way, without building a
 * tree. Whole starts at Choice, which goes down through the rows of operators in Binary to Unary
 * and Primary; brackets and arguments lead back up to Choice. All of them consume the same
 * remaining text, and a shared flag says whether the part being read counts. Names are looked up
 * in the Scope, and faults are reported on the node that holds the formula.
 */
#include "engine/data/formula.h"

#include "engine/base/strings.h"
#include "engine/data/scope.h"

namespace kivo {
namespace {

/// From the loosest binding to the tightest; within a row, longer spellings first.
const List<List<std::string>> kOperators = {{"??"},     {"||"},         {"&&"}, {"==", "!=", "<=", ">=", "<", ">"},
                                            {"+", "-"}, {"*", "/", "%"}};

// Results are narrowed to float at each step, not only at the end.
Node Number(double value) { return Node::FromNumber(static_cast<float>(value)); }
Node Pair(double x, double y) { return Node::MakeList({Number(x), Number(y)}); }

/// Reads and works out in one pass. Branches that are not taken are only read.
class Formula {
 public:
  Formula(std::string_view text, const Scope& scope, const Node& where) : rest_(text), scope_(scope), where_(where) {}

  Node Whole() {
    Node value = Choice();
    // Text left over after a complete value, as in "1 2", is a fault.
    if (!Trim(rest_).empty()) Fail(fmt::format("unexpected '{}'", rest_));
    return value;
  }

 private:
  [[noreturn]] void Fail(std::string_view message) const { where_.Fail(fmt::format("in the formula: {}", message)); }

  // Skips blanks before the token even when it does not match. Only the start of the text is
  // compared, so "<" would also match "<=", which is why the order within a row of kOperators
  // matters.
  bool Take(std::string_view token) {
    rest_ = Trim(rest_);
    if (!rest_.starts_with(token)) return false;
    rest_.remove_prefix(token.size());
    return true;
  }

  void Expect(std::string_view token) {
    if (!Take(token)) Fail(fmt::format("expected '{}'", token));
  }

  // Does not skip blanks first, so spaces inside quoted text survive. The result may be empty.
  std::string TakeWhile(auto belongs) {
    const std::size_t length = std::ranges::find_if_not(rest_, belongs) - rest_.begin();
    return std::string(std::exchange(rest_, rest_.substr(length)).substr(0, length));
  }

  Node Branch(bool taken, auto read) {
    // A branch inside one that is not taken stays dead even if its own condition holds, hence the
    // `live_ &&`.
    const bool was_live = std::exchange(live_, live_ && taken);
    Node value = read();
    live_ = was_live;
    return value;
  }

  Node Choice() {
    Node condition = Binary(0);
    if (!Take("?")) return condition;
    const bool holds = IsTruthy(condition);
    const Node yes = Branch(holds, [&] { return Choice(); });
    Expect(":");
    // Both sides must be read to get past their text, though only one is live. Reading a whole
    // Choice here makes "a ? b : c ? d : e" mean "a ? b : (c ? d : e)".
    const Node no = Branch(!holds, [&] { return Choice(); });
    return holds ? yes : no;
  }

  // Each level reads its operands from the next tighter one and loops over its own signs, so they
  // group from the left: 10 - 4 - 3 is 3.
  Node Binary(int level) {
    if (level == kOperators.Count()) return Unary();
    Node left = Binary(level + 1);
    for (;;) {
      const auto sign = std::ranges::find_if(kOperators[level], [&](const std::string& token) { return Take(token); });
      if (sign == kOperators[level].end()) return left;
      const bool lazy = *sign == "??" || *sign == "||" || *sign == "&&";
      const bool needs_right = !lazy || (*sign == "??" ? left.IsNull() : IsTruthy(left) == (*sign == "&&"));
      const Node right = Branch(needs_right, [&] { return Binary(level + 1); });
      if (live_ && needs_right) left = lazy ? right : Apply(*sign, left, right);
    }
  }

  double NumberOf(const Node& value) const {
    const std::optional<double> number = value.IsScalar() ? ParseNumber(value.Text()) : std::nullopt;
    if (!number) Fail(fmt::format("{} is no number", value.ToJson()));
    return *number;
  }

  /// Lists work item by item; where one is longer, its other items stay. Nothing gives nothing.
  Node Apply(std::string_view sign, const Node& left, const Node& right) const {
    // Comparing the JSON lets lists and nothing be compared as well, so this must come before the
    // two rules below.
    if (sign == "==" || sign == "!=") return Node::FromBool((left.ToJson() == right.ToJson()) == (sign == "=="));
    if (left.IsNull() || right.IsNull()) return {};
    if (left.IsList() || right.IsList()) {
      // The longer list provides the result, and a lone value is used for every item: [1, 2, 3] *
      // 2 is [2, 4, 6], and [1, 2, 3] + [10, 20] is [11, 22, 3].
      const bool left_leads = left.IsList() && (!right.IsList() || left.Items().Count() >= right.Items().Count());
      Node result = left_leads ? left : right;
      for (int i = 0; i < result.Items().Count(); ++i) {
        if ((left.IsList() && !left.Items().HasIndex(i)) || (right.IsList() && !right.Items().HasIndex(i))) break;
        result.Items()[i] =
            Apply(sign, left.IsList() ? left.Items()[i] : left, right.IsList() ? right.Items()[i] : right);
      }
      return result;
    }
    // Texts are joined unless both read as numbers: 'a' + 'b' is 'ab', but '2' + '3' is 5.
    if (sign == "+" && !(ParseNumber(left.Text()) && ParseNumber(right.Text())))
      return Node::FromText(left.Text() + right.Text());
    const double a = NumberOf(left), b = NumberOf(right);
    // Must precede the switch, which looks only at the first character.
    if (sign == "max" || sign == "min") return Number(sign == "max" ? std::max(a, b) : std::min(a, b));
    switch (sign[0]) {
      case '+': return Number(a + b);
      case '-': return Number(a - b);
      case '*': return Number(a * b);
      case '/': return Number(a / b);
      case '%': return Number(std::fmod(a, b));
      // The second character can only be "=" here, so 4 <= 4 holds through a == b while 4 < 4 does
      // not.
      default: return Node::FromBool((sign[0] == '<' ? a < b : a > b) || (sign.size() == 2 && a == b));
    }
  }

  Node Unary() {
    if (Take("!")) return Node::FromBool(!IsTruthy(Unary()));
    // Multiplying lets a minus work on lists too: -[1, 2] is [-1, -2]. Members and indexes bind
    // tighter, so -a.x negates a.x.
    if (Take("-")) return Apply("*", Unary(), Number(-1));
    Node value = Primary();
    for (;;) {
      if (Take(".")) {
        value = Member(value, TakeWhile(IsNameCharacter));
      } else if (Take("[")) {
        const Node index = Choice();
        Expect("]");
        value = live_ && value.Items().HasIndex(index.Int()) ? Node(value.Items()[index.Int()]) : Node();
      } else {
        return value;
      }
    }
  }

  /// Of a map, a point [x, y] or an area [centre x, centre y, width, height].
  Node Member(const Node& value, const std::string& name) const {
    if (!live_ || value.IsNull()) return {};
    if (value.IsMap()) return value.Find(name) ? value.At(name) : Node();
    // Answered before the items are read as numbers, so it works for lists of text as well.
    if (name == "count") return Number(value.Items().Count());
    // Missing items count as 0, so a point has no extent and its left and right are both x. The
    // area [10, 20, 6, 4] has left 7, right 13, bottom 18 and top 22.
    const auto item = [&](int i) { return value.Items().HasIndex(i) ? NumberOf(value.Items()[i]) : 0; };
    const double x = item(0), y = item(1), w = item(2), h = item(3);
    if (name == "center") return Pair(x, y);
    if (name == "size") return Pair(w, h);
    const std::map<std::string, double> numbers = {{"x", x},
                                                   {"y", y},
                                                   {"w", w},
                                                   {"h", h},
                                                   {"left", x - w / 2},
                                                   {"right", x + w / 2},
                                                   {"bottom", y - h / 2},
                                                   {"top", y + h / 2}};
    if (!numbers.contains(name)) Fail(fmt::format("unknown member '{}'", name));
    return Number(numbers.at(name));
  }

  // The opening sign is already taken. An empty list is fine, but a comma must be followed by a
  // value.
  List<Node> Arguments(std::string_view closing) {
    List<Node> values;
    if (Take(closing)) return values;
    do values.Add(Choice());
    while (Take(","));
    Expect(closing);
    return values;
  }

  Node Primary() {
    if (Take("[")) return Node::MakeList(Arguments("]"));
    if (Take("(")) {
      Node value = Choice();
      Expect(")");
      return value;
    }
    if (Take("'")) {
      Node text = Node::FromText(TakeWhile([](char c) { return c != '\''; }));
      Expect("'");
      return text;
    }
    if (!rest_.empty() && std::isdigit(static_cast<unsigned char>(rest_[0]))) {
      // The dot is taken as part of the number, so 1.5 does not become a member of 1.
      return Number(NumberOf(Node::FromText(TakeWhile([](char c) { return c == '.' || IsNameCharacter(c); }))));
    }
    // The sign is optional: $size and size name the same parameter.
    Take("$");
    const std::string name = TakeWhile(IsNameCharacter);
    if (name.empty()) Fail("expected a value");
    if (name == "true" || name == "false") return Node::FromBool(name == "true");
    const bool is_call = Take("(");
    const List<Node> arguments = is_call ? Arguments(")") : List<Node>();
    // Checked only after the arguments, whose text has to be consumed in a dead branch too.
    if (!live_ || name == "null") return {};
    // "bounds" and "frames" are calls even without brackets, so parameters of those names cannot
    // be reached from a formula.
    return is_call || name == "bounds" || name == "frames" ? Call(name, arguments) : scope_.Parameter(name, where_);
  }

  Node Call(const std::string& name, const List<Node>& arguments) const {
    const auto argument = [&](int i) -> const Node& {
      if (!arguments.HasIndex(i)) Fail(fmt::format("'{}' needs more arguments", name));
      return arguments[i];
    };
    if (name == "max" || name == "min") return Apply(name, argument(0), argument(1));
    if (name == "area") {
      // Joins a centre and a size: area([1, 2], [3, 4]) is [1, 2, 3, 4].
      return Node::MakeList(
          {Member(argument(0), "x"), Member(argument(0), "y"), Member(argument(1), "x"), Member(argument(1), "y")});
    }

    // The rest ask about a graphic: the one named last, or the parameter "art".
    const int own_arguments = name == "bounds" || name == "frames" ? 0 : 1;
    // An argument beyond the function's own names the graphic: mark('hand') asks about the
    // parameter "art", mark('hand', 'cat') about 'cat'.
    const Node art = arguments.Count() > own_arguments ? arguments.back() : scope_.Parameter("art", where_);
    if (art.IsNull()) return {};
    const Node& facts = scope_.Art(art.Text(), art.Where().size() > 2 ? art : where_);
    if (own_arguments == 0) return facts.At(name);
    const std::string& id = argument(0).Text();
    if (name == "mark") return Member(facts.At("marks"), id);
    if (name == "points") return Member(facts.At("points"), id);
    // A part is a graphic of its own, named like 'cat#ear'; nothing if there is none.
    if (name == "part") return scope_.FindArt(art.Text() + "#" + id) ? Node::FromText(art.Text() + "#" + id) : Node();
    if (name != "marks") Fail(fmt::format("unknown function '{}'", name));
    Node family = Node::MakeList();
    for (const auto& [key, area] : facts.At("marks").Entries()) {
      // After `id` only digits and minus signs may follow: 'eye' gathers "eye", "eye1" and "eye-2"
      // but not "eyelid".
      if (key.starts_with(id) && key.find_first_not_of("-0123456789", id.size()) == key.npos) family.Items().Add(area);
    }
    return family;
  }

  // A view into the caller's text, which, like the scope and the node, must outlive this object.
  std::string_view rest_;
  const Scope& scope_;
  const Node& where_;
  // False while reading a branch that is not taken; names then give nothing instead of being
  // looked up.
  bool live_ = true;
};

}  // namespace

Node EvaluateFormula(std::string_view formula, const Scope& scope, const Node& where) {
  return Formula(formula, scope, where).Whole();
}

bool IsTruthy(const Node& value) {
  // The test is on the text. Of the other kinds, a map counts even when empty, a list only when it
  // has items.
  if (value.IsScalar()) return value.Text() != "false" && value.Text() != "0" && !value.Text().empty();
  return value.IsMap() || !value.Items().empty();
}

}  // namespace kivo
