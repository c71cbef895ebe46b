/*
 * Plays an SVG drawing as a series of still SVGs. The constructor parses the text once to settle
 * sizes, frame rate, page count and frame count. Still parses the kept text afresh for each frame,
 * drops the other pages and lets Freeze turn the animation elements into plain attributes, so
 * frames may be asked for in any order. An animation that cannot be played comes to light only
 * there, as std::invalid_argument.
 */
#include "bake/movie/animated_svg.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

namespace kivo::bake {
namespace {

constexpr int kDefaultFps = 20;
constexpr int kDefaultWidth = 320;
constexpr int kMaxFrames = 3600;
/// The attributes of a still that its size gives.
constexpr std::pair<const char*, int AnimatedSvg::Size::*> kSizeAttributes[] = {{"width", &AnimatedSvg::Size::width},
                                                                                {"height", &AnimatedSvg::Size::height}};

void Require(bool condition, const std::string& complaint) {
  if (!condition) throw std::invalid_argument(complaint);
}

// Removing first keeps the name unique in the element. The value is a string of its own, so it may
// be built from the very attribute that goes.
void Set(pugi::xml_node node, const char* name, const std::string& value) {
  node.remove_attribute(name);
  node.append_attribute(name) = value.c_str();
}

// Looks only at direct children of the root and returns a null node for a missing number, which
// ends the constructor's count at the first gap.
pugi::xml_node Page(pugi::xml_node root, int number) {
  return root.find_child_by_attribute("id", fmt::format("frame{}", number).c_str());
}

std::vector<std::string> Values(const char* list) {
  std::vector<std::string> values;
  std::istringstream stream(list);
  // Blanks are skipped before a value but kept after it, and a final semicolon adds nothing: "1;
  // 2;" gives "1" and "2". A missing attribute reads as empty text and gives an empty list.
  for (std::string value; std::getline(stream >> std::ws, value, ';');) values.push_back(value);
  return values;
}

/// Blends the numbers, or the #rrggbb colours, of two texts of the same build.
std::string Blend(const std::string& from, const std::string& to, double t) {
  std::string blend;
  if (from.starts_with('#')) {
    Require(from.size() >= 7 && to.size() >= 7, "animated colours need six digits");
    // Two digits per channel, starting behind the '#'. Halfway from #000000 to #ff8000 the
    // channels are 127.5, 64 and 0, which gives #804000.
    for (const std::size_t at : {1, 3, 5}) {
      const auto channel = [at](const std::string& colour) { return std::stoi(colour.substr(at, 2), nullptr, 16); };
      blend += fmt::format("{:02x}", std::lround(std::lerp(channel(from), channel(to), t)));
    }
    return "#" + blend;
  }
  constexpr const char* kNumberStart = "0123456789-.";
  std::size_t here = 0;
  std::size_t there = 0;
  // Pairs the n-th number of one text with the n-th of the other and takes everything between them
  // from the first. Halfway from "10 20" to "20 40" the numbers become 15.000 and 30.000. The
  // blank added after each keeps neighbours written like "10-5" apart.
  for (std::size_t next = 0; (next = from.find_first_of(kNumberStart, here)) != std::string::npos;) {
    there = to.find_first_of(kNumberStart, there);
    Require(there != std::string::npos, fmt::format("\"{}\" and \"{}\" differ in their count of numbers", from, to));
    std::size_t from_length = 0;
    std::size_t to_length = 0;
    const double value =
        std::lerp(std::stod(from.substr(next), &from_length), std::stod(to.substr(there), &to_length), t);
    blend += fmt::format("{}{:.3f} ", from.substr(here, next - here), value);
    here = next + from_length;
    there += to_length;
  }
  blend += from.substr(here);
  return blend.substr(0, blend.find_last_not_of(' ') + 1);
}

/// The value of an `animate` or `animateTransform` element. It holds its first before it begins and its last after.
std::string ValueAt(pugi::xml_node animation, double seconds) {
  std::vector<std::string> values = Values(animation.attribute("values").value());
  // Without a values list, from and to act as a list of two.
  if (values.empty()) values = {animation.attribute("from").value(), animation.attribute("to").value()};
  const double duration = animation.attribute("dur").as_double();
  Require(duration > 0.0 && values.size() > 1 && !values.front().empty() && !values.back().empty(),
          "an animation needs dur, and values or from and to");

  const std::string_view mode = animation.attribute("calcMode").value();
  // Without keyTimes the values are spread evenly. Three blended values have two spans and start
  // at 0, 0.5 and 1; four discrete ones each last a quarter and start at 0, 0.25, 0.5 and 0.75.
  const std::size_t spans = values.size() - (mode == "discrete" ? 0 : 1);
  std::vector<double> times;
  for (const std::string& time : Values(animation.attribute("keyTimes").value())) times.push_back(std::stod(time));
  Require(times.empty() || times.size() == values.size(), "keyTimes and values differ in length");
  while (times.size() < values.size()) times.push_back(static_cast<double>(times.size()) / static_cast<double>(spans));

  const pugi::xml_attribute repeats = animation.attribute("repeatCount");
  const bool endless = std::string_view(repeats.value()) == "indefinite";
  // Counts in rounds. With begin 1, dur 2 and repeatCount 3, second 6 is round 2.5 and so halfway
  // through the values, while second 7 reaches 3 and holds the last. Without repeatCount there is
  // one round.
  double progress = (seconds - animation.attribute("begin").as_double()) / duration;
  if (progress <= 0.0) return values.front();
  if (!endless && progress >= repeats.as_double(1.0)) return values.back();
  progress -= std::floor(progress);

  // Finds the first time beyond the progress, so the value before it is the one in force. With
  // times 0, 0.5 and 1 and a progress of 0.6, next is 2 and t is 0.2. The ends need their own
  // cases because keyTimes may start after 0 or stop before 1.
  const auto next = static_cast<std::size_t>(std::ranges::upper_bound(times, progress) - times.begin());
  if (next == 0) return values.front();
  if (next == values.size() || mode == "discrete") return values[next - 1];
  const double t = (progress - times[next - 1]) / (times[next] - times[next - 1]);
  // Every spline gets the same ease-in and ease-out curve: a t of 0.25 becomes about 0.156.
  return Blend(values[next - 1], values[next], mode == "spline" ? t * t * (3.0 - 2.0 * t) : t);
}

void Freeze(pugi::xml_node node, double seconds) {
  for (pugi::xml_node child = node.first_child(), next; child; child = next) {
    // Fetched before the child may be removed, since a removed node no longer leads to its
    // sibling.
    next = child.next_sibling();
    const std::string_view name = child.name();
    if (name == "animate") {
      Set(node, child.attribute("attributeName").value(), ValueAt(child, seconds));
    } else if (name == "animateTransform") {
      const bool adds = std::string_view(child.attribute("additive").value()) == "sum";
      // An additive transform goes behind the one already there, so several stack up in document
      // order: "translate(5 0)" with a rotation of 90 becomes "translate(5 0) rotate(90.000)". Any
      // other replaces it.
      Set(node, "transform",
          fmt::format("{} {}({})", adds ? node.attribute("transform").value() : "",
                      child.attribute("type").as_string("translate"), ValueAt(child, seconds)));
    } else {
      Require(name != "animateMotion" && name != "set", fmt::format("<{}> is not supported", name));
      Freeze(child, seconds);
      continue;
    }
    node.remove_child(child);
  }
}

}  // namespace

AnimatedSvg::AnimatedSvg(std::string text) : text_(std::move(text)) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_string(text_.c_str());
  Require(parsed, parsed.description());
  const pugi::xml_node root = document.child("svg");

  std::string view_box = root.attribute("viewBox").value();
  std::ranges::replace(view_box, ',', ' ');
  double corner = 0.0;
  double width = 0.0;
  double height = 0.0;
  // The corner is read twice only to step over the view box's first two numbers.
  std::istringstream(view_box) >> corner >> corner >> width >> height;
  Require(width > 0.0 && height > 0.0, "a movie needs a viewBox");

  // Both sides come out even. For a view box of 300 by 100, a width of 641 becomes 640, and the
  // height is twice the rounded 106.83, that is 214.
  const auto add_size = [&](std::string suffix, int pixels) {
    Require(pixels >= 16 && pixels <= 3840, "a movie is 16 to 3840 pixels wide");
    // The codec stores colour for pairs of pixels.
    sizes_.push_back(
        {std::move(suffix), pixels / 2 * 2, 2 * static_cast<int>(std::lround(pixels * height / width / 2))});
  };
  for (const std::string& size : Values(root.attribute("data-sizes").value())) {
    const std::size_t blank = size.find(' ');
    Require(blank != std::string::npos, "data-sizes is a list like \"_High 1280; _Low 640\"");
    add_size(size.substr(0, blank), std::stoi(size.substr(blank)));
  }
  if (sizes_.empty()) add_size("", root.attribute("width").as_int(kDefaultWidth));

  while (Page(root, pages_)) ++pages_;
  fps_ = root.attribute("data-fps").as_int(kDefaultFps);
  const pugi::xml_attribute seconds = root.attribute("data-seconds");
  // 2.5 seconds at 20 frames per second make 50 frames; without data-seconds each page is shown
  // once.
  frame_count_ = seconds ? static_cast<int>(std::lround(seconds.as_double() * fps_)) : pages_;
  Require(fps_ > 0 && frame_count_ > 0 && frame_count_ <= kMaxFrames,
          fmt::format("a movie needs data-seconds or frame groups, and 1 to {} frames", kMaxFrames));
}

std::string AnimatedSvg::Still(int frame, const Size& size) const {
  pugi::xml_document document;
  document.load_string(text_.c_str());
  pugi::xml_node root = document.child("svg");
  for (int page = 0; page < pages_; ++page) {
    // Pages repeat when the movie outlasts them: of three pages, frame 7 shows page 1. Without
    // pages the loop never runs, so nothing is divided by zero.
    if (page != frame % pages_) root.remove_child(Page(root, page));
  }
  Freeze(root, static_cast<double>(frame) / fps_);
  for (const auto& [name, side] : kSizeAttributes) Set(root, name, std::to_string(size.*side));
  // The even sizes can differ slightly from the view box's proportions; the drawing is stretched
  // to fit rather than given margins.
  Set(root, "preserveAspectRatio", "none");
  std::ostringstream text;
  document.save(text, "", pugi::format_raw | pugi::format_no_declaration);
  return std::move(text).str();
}

}  // namespace kivo::bake
