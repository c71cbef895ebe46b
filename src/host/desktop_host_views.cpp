/*
 * Keeps the state behind the host's tiles, web page, settings list and movies, and tells the game
 * about it through SendToGame. Calls from the game or from a touch change that state first;
 * UpdateTiles, ShowModal or UpdateTouches then work out from it what is drawn and who takes the
 * touches, so the order matters. Work that takes time, a page's fetch and a movie's playback,
 * moves on in Poll, which a hook runs in the input phase. Page markup is turned into blocks, links
 * and plain text once, when the fetch is done, and laid out from those.
 */
#include <nlohmann/json.hpp>

#include <cstring>
#include <regex>
#include <variant>

#include "engine/base/log.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/texture.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/application.h"
#include "engine/scene/time.h"
#include "engine/storage/files.h"
#include "engine/storage/paths.h"
#include "engine/storage/settings.h"
#include "engine/video/movie_decoder.h"
#include "engine/web/web_request.h"
#include "host/desktop_host.h"

namespace kivo {

// The host's views lie over the game and take every touch while they show, as a phone's would.

namespace {

// The host that PollHook serves: the one constructed last. It is null before the first and after
// that one is destroyed, and polling then does nothing.
DesktopHost* polled = nullptr;
const PhaseHook kPoll(Phase::Input, &DesktopHost::PollHook);

constexpr int kAlertType = 3;
// In pixels of the window, for one notch of the mouse wheel.
constexpr float kScrollPerNotch = 40;

/// Runs of blanks as one blank, without markup, and nothing at either end.
std::string PlainWords(const std::string& html) {
  static const std::regex tag(R"re(<[^>]*>)re");
  // Tags become a blank, not nothing, so that words on both sides of a tag stay apart; the blanks
  // are merged after that.
  static const std::regex blanks(R"re(\s+)re");
  std::string text = std::regex_replace(std::regex_replace(html, tag, " "), blanks, " ");
  // The entities that a page writes for its own marks.
  for (const auto& [entity, letter] : {std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"}, std::pair{"&quot;", "\""},
                                       std::pair{"&#39;", "'"}, std::pair{"&nbsp;", " "}, std::pair{"&amp;", "&"}}) {
    // Entities are decoded after the tags are gone, so an escaped bracket stays as text. The
    // ampersand comes last and the search goes on behind each replaced letter, so nothing is
    // decoded twice: &amp;lt; ends as &lt; and not as a bracket.
    for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
      text.replace(at, std::string_view(entity).size(), letter);
    }
  }
  // Trimming comes after decoding, so a non-breaking blank at either end goes too.
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

/// The page's headings, paragraphs and list items in their order.
List<DesktopHost::PageBlock> ReadBlocks(const std::string& html) {
  List<DesktopHost::PageBlock> blocks;
  // The word boundary keeps p from matching pre, and li from matching link. The closing tag must
  // be of the same kind as the opening one, and a match is consumed whole: a paragraph inside a
  // list item gives one bullet, not a bullet and a paragraph.
  static const std::regex block(R"re(<(h[1-6]|p|li)\b[^>]*>([\s\S]*?)</\1\s*>)re", std::regex::icase);
  for (auto it = std::sregex_iterator(html.begin(), html.end(), block); it != std::sregex_iterator(); ++it) {
    const std::string kind = (*it)[1].str();
    DesktopHost::PageBlock read{PlainWords((*it)[2].str())};
    if (read.Text.empty()) continue;
    // The tag's second character is the level: h2 gives '2' - '0' = 2. A plain p has one character
    // and keeps level 0.
    if (kind.size() == 2 && std::tolower(static_cast<unsigned char>(kind[0])) == 'h') read.Heading = kind[1] - '0';
    read.Bullet = kind.size() == 2 && std::tolower(static_cast<unsigned char>(kind[0])) == 'l';
    blocks.Add(std::move(read));
  }
  return blocks;
}

/// The page's links and their words.
List<DesktopHost::WebPage::Link> ReadLinks(const std::string& html) {
  List<DesktopHost::WebPage::Link> links;
  // Finds addresses in double quotes. The order of the result is the order of the buttons, and
  // FollowLink's index counts in it.
  static const std::regex anchor(R"re(<a\b[^>]*href\s*=\s*"([^"]*)"[^>]*>([\s\S]*?)</a\s*>)re", std::regex::icase);
  for (auto it = std::sregex_iterator(html.begin(), html.end(), anchor); it != std::sregex_iterator(); ++it) {
    const std::string words = PlainWords((*it)[2].str());
    // A link without words, such as one around a picture, shows its address, so its button is
    // never blank.
    links.Add({(*it)[1].str(), words.empty() ? (*it)[1].str() : words});
  }
  return links;
}

/// The page's words without its markup, and the addresses that it links to.
std::pair<std::string, List<std::string>> ReadPage(const std::string& html) {
  List<std::string> links;
  static const std::regex href(R"re(href\s*=\s*"([^"]*)")re", std::regex::icase);
  for (auto it = std::sregex_iterator(html.begin(), html.end(), href); it != std::sregex_iterator(); ++it) {
    links.Add((*it)[1].str());
  }
  // The head is not shown; blocks end their lines; runs of blanks are one blank, as a browser would set them.
  static const std::regex head(R"re(<head[\s\S]*?</head>)re", std::regex::icase);
  static const std::regex block(R"re(</(p|h[1-6]|li|ul|ol|div|tr)>|<br\s*/?>)re", std::regex::icase);
  // The byte 1 marks where a line ends, because line breaks in the source count as mere blanks.
  // Two paragraphs "a" and "b" become a, mark, b, mark, and in the end "a", a line break, "b".
  const std::string marked = std::regex_replace(std::regex_replace(html, head, ""), block, "\x01");
  std::string text;
  bool inTag = false;
  bool blank = false;
  for (const char c : marked) {
    if (c == '<') {
      inTag = true;
    } else if (c == '>') {
      inTag = false;
    } else if (!inTag) {
      if (c == '\x01') {
        while (!text.empty() && text.back() == ' ') text.pop_back();
        // At most one empty line in a row, and none at the start. Setting blank afterwards drops
        // the blanks that would begin the next line.
        if (!text.empty() && !text.ends_with("\n\n")) text += '\n';
        blank = true;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        if (!blank && !text.empty()) text += ' ';
        blank = true;
      } else {
        text += c;
        blank = false;
      }
    }
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  return {text, links};
}

}  // namespace

// A movie that is showing. Drawing holds a plain pointer to this struct and reads Picture, so it
// is declared last and is destroyed first.
struct DesktopHost::Movie {
  std::unique_ptr<MovieDecoder> Decoder;
  Ref<Texture> Picture;
  double Seconds = 0;
  bool CloseOnTouch = true;
  bool CloseOnFinish = true;
  Color Background = Color(1, 1, 1, 1);
  std::unique_ptr<Overlay> Drawing;
};

DesktopHost::DesktopHost() { polled = this; }
DesktopHost::~DesktopHost() {
  // A newer host may have taken the place already; it must go on being polled.
  if (polled == this) polled = nullptr;
}

void DesktopHost::PollHook() {
  if (polled) polled->Poll();
}

void DesktopHost::Poll() {
  PollRegistration();
  PollPage();
  ScrollPage();
  PollMovie();
}

// Tiles.

void DesktopHost::ToggleSettings(bool visible) {
  tiles_.Settings = visible;
  UpdateTiles();
}

void DesktopHost::ToggleGrownups(bool visible) {
  tiles_.Grownups = visible;
  UpdateTiles();
}

void DesktopHost::TogglePromo(bool visible, const std::string& imageUrl) {
  // The address is kept because a tap on the promotion hands it back to the game.
  tiles_.Promo = visible;
  tiles_.PromoImage = imageUrl;
  UpdateTiles();
}

void DesktopHost::ToggleGuiEnabled(bool enabled) {
  tiles_.Enabled = enabled;
  UpdateTiles();
}

void DesktopHost::TapTile(const std::string& tile) {
  // The flags outlive a disabled GUI, so that enabling it brings the same tiles back; a tap must
  // therefore check both.
  if (!tiles_.Enabled) return;
  if (tile == "settings" && tiles_.Settings) SendToGame("OnSettingsTap");
  if (tile == "parents" && tiles_.Grownups) SendToGame("OnParentsTap");
  if (tile == "promo" && tiles_.Promo) SendToGame("OnPromoTap", tiles_.PromoImage);
}

// Web pages: fetched and shown as text and links in a modal panel with a close button.

void DesktopHost::OpenWebView(const std::string& url, const std::string& willAppear, const std::string& didDisappear,
                              bool /*showCloseButton*/, bool /*parentalLocked*/, bool /*fullScreen*/) {
  // One page at a time: the former one is closed in full, and its message goes out before the new
  // page's.
  if (page_) ClosePage();
  page_ = std::make_unique<WebPage>(WebPage{url, didDisappear});
  // A page that the host opens by itself, such as the store's, has nobody in the game to tell.
  if (!willAppear.empty()) SendToGame(willAppear);
  if (!url.starts_with("http://") && !url.starts_with("https://")) {
    page_->Loading = false;
    // Errors are keys of texts, which LayOutPage looks up when it shows them.
    page_->Error = "PAGE_NOT_WEB";
  } else {
    pageFetch_ = WebRequest::Get(url);
  }
  ShowModal(true);
}

void DesktopHost::PollPage() {
  if (!page_ || !pageFetch_ || !pageFetch_->IsDone()) return;
  // The request is copied out and the member cleared first, so that a page is read once, whether
  // the fetch failed or not.
  const WebRequest request = *pageFetch_;
  pageFetch_.reset();
  page_->Loading = false;
  if (request.Failed()) {
    page_->Error = "PAGE_NOT_LOADED";
    return;
  }
  std::tie(page_->Text, page_->Links) = ReadPage(request.Text());
  page_->Blocks = ReadBlocks(request.Text());
  page_->LinkButtons = ReadLinks(request.Text());
}

void DesktopHost::FollowLink(int index) {
  if (!page_ || index < 0 || index >= page_->LinkButtons.Count()) return;
  // A copy, since both ways below destroy the page that owns the link.
  const std::string url = page_->LinkButtons[index].Url;
  if (url.starts_with("http://") || url.starts_with("https://")) {
    const std::string didDisappear = page_->DidDisappear;
    // Moving to another page is not a disappearance for the game. The message is taken from the
    // old page, so that closing it stays silent, and given to the new one, which sends it when it
    // is closed at last.
    page_->DidDisappear.clear();
    OpenWebView(url, "", didDisappear, true, false, true);
    return;
  }
  SendToGame("OnWebViewCustomLink", url);
  ClosePage();
}

void DesktopHost::ScrollPage() {
  if (!page_) return;
  for (const Touch& touch : Input::OverlayTouches()) {
    // The layout's y axis points up, so a finger moving up pushes the page up and raises Scroll.
    if (touch.Phase == TouchPhase::Moved) page_->Scroll += touch.DeltaPosition.y;
  }
  // Zero is the top of the page. A wheel notch of -1 at the top gives 0 + 40 = 40; a notch of +1
  // there would give -40 and is held at 0.
  page_->Scroll = std::max(0.0f, page_->Scroll - Input::MouseScroll().y * kScrollPerNotch);
}

void DesktopHost::ClosePage() {
  if (!page_) return;
  const std::string didDisappear = page_->DidDisappear;
  // The page goes before ShowModal, which decides from page_ whether touches are still claimed.
  // The game is told last, when the page is wholly gone, and the message was copied out for that.
  page_.reset();
  pageFetch_.reset();
  ShowModal(false);
  if (!didDisappear.empty()) SendToGame(didDisappear);
}

// The settings screen: a modal list built from the game's settings. It pauses the game while it is open, since the
// game reads its settings again when it resumes.

void DesktopHost::ShowSettings(const std::string& settingsJson, const std::string& /*sdkVersion*/,
                               const std::string& /*crossPromotionMode*/, const std::string& /*analyticsMode*/,
                               const std::string& /*sdkLevels*/, const std::string& /*parentsPath*/) {
  // Parsing does not throw here; text that is no JSON yields a value that is not an array, and the
  // former entries stay.
  const auto list = nlohmann::json::parse(settingsJson, nullptr, false);
  if (!list.is_array()) {
    Log::Warning("The settings screen was handed no list of settings");
    return;
  }
  settingsEntries_.clear();
  for (const auto& entry : list) {
    SettingsEntry setting;
    if (!setting.FromJson(entry)) continue;
    // A default of true with nothing stored shows as on; a stored 0 turns it off whatever the
    // default. A default that is neither a switch nor a text falls back to an empty text.
    if (const bool* on = std::get_if<bool>(&setting.DefaultValue)) {
      setting.Toggle = Settings::GetInt(setting.Name, *on ? 1 : 0) != 0;
    } else {
      const std::string* text = std::get_if<std::string>(&setting.DefaultValue);
      setting.Text = Settings::GetString(setting.Name, text ? *text : "");
    }
    settingsEntries_.Add(std::move(setting));
  }
  // Called again while open, this renews the entries without pausing a second time.
  if (!settingsOpen_) {
    settingsOpen_ = true;
    Application::SetPaused(true);
    ShowModal(true);
  }
}

void DesktopHost::SetToggle(const std::string& name, bool on) {
  for (const SettingsEntry& entry : settingsEntries_) {
    if (entry.Name != name) continue;
    if (entry.Type == kAlertType && on) {
      // Nothing is stored yet, and the switch goes on showing off until ConfirmAlert(true).
      // Switching off needs no answer.
      pendingAlert_ = name;
    } else {
      Store(name, on);
    }
    return;
  }
  Log::Warning("The settings screen has no switch {}", name);
}

void DesktopHost::ConfirmAlert(bool yes) {
  if (!pendingAlert_) return;
  // The question is withdrawn whatever the answer; a no leaves the switch and the stored value as
  // they were.
  const std::string name = *std::exchange(pendingAlert_, std::nullopt);
  if (yes) Store(name, true);
}

void DesktopHost::Store(const std::string& name, bool on) {
  for (SettingsEntry& entry : settingsEntries_) {
    // The list holds its own copy of the state, so it changes together with the stored value, or
    // the switch would show the old one.
    if (entry.Name == name) entry.Toggle = on;
  }
  Settings::SetInt(name, on ? 1 : 0);
  Settings::Save();
}

void DesktopHost::CloseSettings() {
  if (!settingsOpen_) return;
  // Cleared before ShowModal, which reads it through UpdateTouches. An unanswered alert is
  // dropped, as if the answer were no.
  settingsOpen_ = false;
  pendingAlert_.reset();
  ShowModal(false);
  Application::SetPaused(false);
}

// Movies over the game. A click skips them, and the game always hears that they went, also when the file is missing.

void DesktopHost::PlayIntroMovie(const std::string& filename) {
  SendToGame("InvokeOnVideoWillAppear");
  StartMovie((Paths::Content() / "movies" / filename).string(), true, true);
}

void DesktopHost::PlayMovieAsView(const std::string& path, float red, float green, float blue, float alpha,
                                  float startTime, int /*aspect*/, bool isStreamingAsset, bool /*closeButton*/,
                                  bool closeOnTouch, bool closeOnFinish, bool /*showMediaControls*/) {
  SendToGame("InvokeOnVideoWillAppear");
  const Path file = isStreamingAsset ? Paths::Content() / "movies" / path : Path(path);
  StartMovie(file.string(), closeOnTouch, closeOnFinish);
  // StartMovie leaves no movie behind when the file is missing or cannot be decoded. The start
  // time takes effect at the next PollMovie, which advances the decoder from there.
  if (movie_) {
    movie_->Background = Color(red, green, blue, alpha);
    movie_->Seconds = startTime;
  }
}

void DesktopHost::StartMovie(const std::string& file, bool closeOnTouch, bool closeOnFinish) {
  if (movie_) EndMovie();
  if (!Files::Exists(file)) {
    Log::Info("There is no movie {}", file);
    // The callers have already announced the movie, so each early return has to send the closing
    // message too.
    SendToGame("InvokeOnVideoDidDisappear");
    return;
  }
  // Built aside and handed to movie_ only when complete, so a decoder that throws leaves no
  // half-made movie.
  auto movie = std::make_unique<Movie>();
  try {
    movie->Decoder = std::make_unique<MovieDecoder>(file);
  } catch (const std::exception& error) {
    Log::Warning("The movie {} cannot be played: {}", file, error.what());
    SendToGame("InvokeOnVideoDidDisappear");
    return;
  }
  movie->CloseOnTouch = closeOnTouch;
  movie->CloseOnFinish = closeOnFinish;
  movie->Picture = MakeAsset<Texture>(Image(movie->Decoder->Width(), movie->Decoder->Height()));
  Movie* shown = movie.get();
  // One layer beyond the modal panel's kHost + 1, in step with ClaimTouch, which asks the movie
  // first. The captured pointer stays valid when the unique_ptr is moved, as the struct itself
  // does not move.
  movie->Drawing = std::make_unique<Overlay>(Overlay::kHost + 2, [shown](OverlayPainter& painter) {
    const Vector2 screen = Screen::Size();
    painter.Fill(Rect(0, 0, screen.x, screen.y), shown->Background);
    // Fits the whole picture and centres it: 640x480 in a 1280x720 window gives min(2, 1.5) = 1.5,
    // so 960x720 with 160 pixels of background on each side.
    const float scale =
        std::min(screen.x / shown->Picture->GetImage().Width, screen.y / shown->Picture->GetImage().Height);
    const Vector2 size(shown->Picture->GetImage().Width * scale, shown->Picture->GetImage().Height * scale);
    painter.DrawTexture(Rect((screen.x - size.x) / 2, (screen.y - size.y) / 2, size.x, size.y), *shown->Picture);
  });
  movie_ = std::move(movie);
  UpdateTouches();
}

bool DesktopHost::IsMoviePlaying() const { return movie_ != nullptr; }
bool DesktopHost::MovieClosesOnTouch() const { return movie_ && movie_->CloseOnTouch; }

void DesktopHost::SkipMovie() {
  if (movie_) EndMovie();
}

void DesktopHost::PollMovie() {
  if (!movie_) return;
  // Unscaled time, so the game's time scale does not change the movie's speed.
  movie_->Seconds += Time::UnscaledDelta();
  if (movie_->Decoder->AdvanceTo(movie_->Seconds)) {
    const std::vector<uint8_t> pixels = movie_->Decoder->Pixels();
    Image& image = movie_->Picture->EditImage();
    // The image counts pixels of four bytes each and the decoder counts bytes; the smaller size
    // bounds the copy.
    std::memcpy(image.Pixels.data(), pixels.data(), std::min(pixels.size(), image.Pixels.size() * 4));
  }
  // Must stay last, since EndMovie destroys the movie. Without CloseOnFinish it stays up until
  // SkipMovie or the next movie ends it.
  if (movie_->CloseOnFinish && movie_->Seconds >= movie_->Decoder->Seconds()) EndMovie();
}

void DesktopHost::EndMovie() {
  // Removed first, so that UpdateTouches gives touches back to a page, the settings or the tiles
  // beneath, or to the game.
  movie_.reset();
  UpdateTouches();
  SendToGame("InvokeOnVideoDidDisappear");
}

}  // namespace kivo
