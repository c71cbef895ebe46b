/*
 * Checks which shapes a piece of SVG turns into, and that input which cannot be drawn rightly is
 * refused with a reason. Wrap makes a whole document of a fragment, ParseSvg returns a Document or
 * throws an SvgError, and Reds cuts a drawing down to one number a shape. Shapes with different
 * red values thus show in a plain list which of them were drawn, and in what order.
 */
#include <gmock/gmock.h>

#include "engine/vector/svg/document.h"

namespace kivo::svg {
namespace {

std::string Wrap(std::string_view body) { return fmt::format("<svg viewBox='0 0 100 100'>\n{}</svg>", body); }

std::vector<int> Reds(const Drawing& drawing) {
  std::vector<int> reds;
  for (const Shape& shape : drawing) reds.push_back(shape.paint.color.r);
  return reds;
}

TEST(SvgParser, RefusesByNameWhatItWouldDrawWrongly) {
  const std::pair<const char*, const char*> cases[] = {
      {"<text>Hi</text>", "<text>"},
      {"<defs><clipPath/></defs>", "<clipPath>"},
      {"<style/>", "<style>"},
      {"<path d='M0 0h9' style='stroke-dasharray: 2'/>", "stroke-dasharray"},
      {"<radialGradient id='g' fx='0'><stop/></radialGradient><circle r='1' fill='url(#g)'/>", "focal point"},
      {"<linearGradient id='g' href='#g'/><circle r='1' fill='url(#g)'/>", "refers to itself"},
      {"<g id='a'><use href='#a'/></g>", "refers to itself"},
      {"<use href='other.svg#a'/>", "other.svg#a"},
      {"<circle r='1' fill='bleu'/>", "bleu"},
      {"<circle r='1em'/>", "em"},
      {"<circle r='1e99'/>", "expected a number"},
      {"<path d='M0 0L1'/>", "expected a number"},
      {"<path d='M0 0X'/>", "'X'"},
      {"<g transform='spin(3)'/>", "spin"},
      {"<g class='skinn'/>", "skinn"},
      {"<g>", "malformed XML"},
  };
  for (const auto& [body, reason] : cases) {
    SCOPED_TRACE(body);
    try {
      ParseSvg(Wrap(body), {.only_user_type_classes = true});
      ADD_FAILURE() << "accepted";
    } catch (const SvgError& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr(reason));
      EXPECT_EQ(error.line, 2);
    }
  }
  // Frame numbers must not skip: frame0 and frame2 without a frame1 are refused.
  EXPECT_THROW(ParseSvg(Wrap("<g id='frame0'/><g id='frame2'/>")), SvgError);
}

TEST(SvgParser, SplitsFramesAndPartsInDocumentOrder) {
  const Document document = ParseSvg(Wrap(R"(
      <circle r='1' fill='#010000'/>
      <g id='frame0'><circle r='1' fill='#020000'/></g>
      <g id='frame1' display='none'><circle r='1' fill='#030000'/></g>
      <g id='part-lid' fill='#040000'>
        <circle r='1'/><g id='lid-frame0'/><g id='lid-frame1'><circle r='1' fill='#050000'/></g>
      </g>
      <circle r='1' fill='#060000'/>)"));
  // Shapes outside the frames, here 1 and 6, are drawn with either frame, and frame1 is drawn
  // although its display is none. The lid is a graphic of its own, so 4 and 5 stay out.
  EXPECT_EQ(Reds(document.Graphic("", 0)), (std::vector{1, 2, 6}));
  EXPECT_EQ(Reds(document.Graphic("", 1)), (std::vector{1, 3, 6}));
  EXPECT_EQ(Reds(document.Graphic("lid", 1)), (std::vector{4, 5}));
  // The assembled drawing takes frame 0 of the main graphic and of the lid, in document order. As
  // lid-frame0 is empty, the lid adds only its own 4.
  EXPECT_EQ(Reds(document.Assembled()), (std::vector{1, 2, 4, 6}));
}

TEST(SvgParser, AGradientWithoutLengthIsItsLastColour) {
  // x1 is 0 by default, so x2='0' puts both ends at one point.
  const Document document = ParseSvg(Wrap(R"svg(
      <linearGradient id='g' x2='0'><stop/><stop offset='1' stop-color='red'/></linearGradient>
      <circle r='1' fill='url(#g)'/>)svg"));
  EXPECT_EQ(document.Assembled().at(0).paint.kind, PaintKind::Solid);
  EXPECT_EQ(Reds(document.Assembled()), std::vector{255});
}

}  // namespace
}  // namespace kivo::svg
