// Checks the SVG art in content/art against the sprite table: one file per
// entry, sizes that match, nothing active or external, a sound envelope and a
// byte budget, and each bomb's countdown display where the table says it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/sprites.h"
#include "platform/render/sprite.h"
#include "scenes/app.h"
#include "tests/support/world.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

// An exclusive limit: a file of exactly 10240 bytes fails.
constexpr size_t kMaxFileBytes = 10 * 1024;
// All the art, raw; it ships gzipped (docs/performance.md has the bundle).
constexpr size_t kMaxTotalBytes = 400 * 1024;

// Every SVG under content/art, by sprite name, read once.
const std::map<std::string, std::string>& art() {
  // Filled on the first call and kept for the whole run, so the tests share one copy and
  // references into it stay valid.
  static const std::map<std::string, std::string> files = [] {
    std::map<std::string, std::string> out;
    std::error_code error;  // a missing folder leaves the map empty; the table test reports it
    for (const auto& entry : fs::directory_iterator(fs::path(PB_SOURCE_DIR) / "content" / "art", error)) {
      if (entry.path().extension() != ".svg") continue;
      // Read as binary, so the text's size is the file's size on disk, which the byte budget
      // relies on.
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      // The key is the file name without folder or extension, the form that spriteFile gives.
      out[entry.path().stem().string()] = text.str();
    }
    return out;
  }();
  return files;
}

// The value of attribute `name` inside one tag, matched as a whole word.
std::optional<std::string> attribute(const std::string& tag, const std::string& name) {
  // The leading space keeps "width" from matching inside "stroke-width". In `<rect
  // stroke-width="2" width="30">` the width is 30. Only double-quoted values with a plain space
  // before the name are found.
  const std::string key = " " + name + "=\"";
  const size_t at = tag.find(key);
  // A missing attribute gives no value, which differs from one that is present but empty.
  if (at == std::string::npos) return std::nullopt;
  const size_t begin = at + key.size();
  const size_t end = tag.find('"', begin);
  if (end == std::string::npos) return std::nullopt;
  return tag.substr(begin, end - begin);
}

// The whole start tag of the first element carrying `marker`, or "".
std::string tagWith(const std::string& svg, const std::string& marker) {
  const size_t at = svg.find(marker);
  if (at == std::string::npos) return "";
  // The search runs backwards from the marker and includes its own position, so a marker such as
  // "<svg" finds itself as the start of the tag.
  const size_t begin = svg.rfind('<', at);
  const size_t end = svg.find('>', at);
  if (begin == std::string::npos || end == std::string::npos) return "";
  return svg.substr(begin, end - begin + 1);
}

// The attribute as a number; -1 when it is missing or not a number.
float number(const std::optional<std::string>& text) {
  if (!text || text->empty()) return -1.0f;
  char* end = nullptr;
  const float value = std::strtof(text->c_str(), &end);
  // The whole text must be a number: "120px" stops at the p and gives -1. The table's sizes and
  // positions are not expected to be negative, so -1 shows up as a mismatch.
  return *end == '\0' ? value : -1.0f;
}

std::string trimmed(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  const size_t e = s.find_last_not_of(" \t\r\n");
  // For blank text both searches find nothing, and the test on b returns before the subtraction is
  // used.
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// Empty when every start tag is closed in order; otherwise what went wrong.
std::string tagBalance(const std::string& svg) {
  // A stack of the names still open, innermost last.
  std::vector<std::string> open;
  for (size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1)) {
    if (svg.compare(at, 4, "<!--") == 0 || svg.compare(at, 2, "<?") == 0) continue;
    const size_t end = svg.find('>', at);
    if (end == std::string::npos) return "unterminated tag";
    const bool closing = svg[at + 1] == '/';
    // The name starts after "<" or "</" and ends at a space, a slash or the closing bracket, so
    // `<g id="a">`, `</g>` and `<g/>` all give "g".
    size_t nameEnd = at + (closing ? 2 : 1);
    // The cast matters because isspace is undefined for negative values, which a plain char can
    // hold for bytes outside ASCII.
    while (nameEnd < end && !std::isspace(static_cast<unsigned char>(svg[nameEnd])) && svg[nameEnd] != '/' &&
           svg[nameEnd] != '>')
      ++nameEnd;
    const std::string name = svg.substr(at + (closing ? 2 : 1), nameEnd - at - (closing ? 2 : 1));
    if (closing) {
      // Only the innermost open tag may close. In `<g><text></g>` the top of the stack is "text",
      // so the "g" is reported.
      if (open.empty() || open.back() != name) return "unexpected </" + name + ">";
      open.pop_back();
    } else if (svg[end - 1] != '/') {
      // A tag ending in "/>" closes itself and never reaches the stack.
      open.push_back(name);
    }
  }
  return open.empty() ? "" : "<" + open.back() + "> never closed";
}

// Every picture is entered once: under its file's name, or under another
// (a gun's display name) that then names its file.
TEST(SpriteArt, TableAndFilesMatchOneToOne) {
  std::set<std::string> names, files;
  int renamed = 0;
  for (const SpriteInfo& sprite : spriteTable()) {
    EXPECT_TRUE(names.insert(sprite.name).second) << "listed twice: " << sprite.name;
    EXPECT_TRUE(files.insert(spriteFile(sprite)).second) << "a second entry for the picture " << spriteFile(sprite);
    if (sprite.file) EXPECT_STRNE(sprite.file, sprite.name) << "a file named as its entry needs no file";
    renamed += sprite.file != nullptr;
    EXPECT_TRUE(art().count(spriteFile(sprite))) << "no file content/art/" << spriteFile(sprite) << ".svg";
  }
  for (const auto& [name, text] : art()) EXPECT_TRUE(files.count(name)) << name << ".svg is not in the table";
  EXPECT_GT(renamed, 0);
}

TEST(SpriteArt, RootSizeAndViewBoxMatchTable) {
  for (const SpriteInfo& sprite : spriteTable()) {
    if (!art().count(spriteFile(sprite))) continue;  // reported by the test above
    const std::string root = tagWith(art().at(spriteFile(sprite)), "<svg");
    SCOPED_TRACE(sprite.name);
    EXPECT_EQ(number(attribute(root, "width")), sprite.width);
    EXPECT_EQ(number(attribute(root, "height")), sprite.height);
    // A missing viewBox gives an empty stream; the reads then leave -1 in place and the checks
    // fail. The four numbers must be separated by spaces, as a comma stops the reading.
    std::istringstream box(attribute(root, "viewBox").value_or(""));
    float x = -1, y = -1, w = -1, h = -1;
    box >> x >> y >> w >> h;
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(w, sprite.width);
    EXPECT_EQ(h, sprite.height);
  }
}

TEST(SpriteArt, NothingActiveExternalOrEmbedded) {
  // These are searched for in a lower-case copy of the text, so each entry must itself be in lower
  // case.
  const char* forbidden[] = {"<script", "href=\"http", "href='http", "<image", "@import", "<foreignobject",
                             "javascript:", "data:"};
  // The second group is the target, up to a quote or closing bracket: `url(#glow)` gives "#glow".
  const std::regex reference(R"re((url\(|href=")([^)"]*))re");
  for (const auto& [name, text] : art()) {
    SCOPED_TRACE(name);
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* bad : forbidden) EXPECT_EQ(lower.find(bad), std::string::npos) << "contains " << bad;
    // Only references to the file's own ids, and every one of them defined.
    std::set<std::string> ids;
    // Ids are case-sensitive, so they are read from the original text. The leading space keeps
    // names that merely end in "id" out.
    const std::regex idAttr(R"re( id="([^"]+)")re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), idAttr); it != std::sregex_iterator(); ++it)
      ids.insert((*it)[1]);
    // A second pass, after all ids are known, because a reference may come before the element it
    // points to.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), reference); it != std::sregex_iterator(); ++it) {
      const std::string target = (*it)[2];
      // Fatal, since the next checks read the first character and what follows it.
      ASSERT_FALSE(target.empty());
      EXPECT_EQ(target[0], '#') << "external reference " << target;
      EXPECT_TRUE(ids.count(target.substr(1))) << "undefined reference " << target;
    }
  }
}

TEST(SpriteArt, EnvelopeAndTagsAreSound) {
  for (const auto& [name, text] : art()) {
    SCOPED_TRACE(name);
    const std::string body = trimmed(text);
    // Searching backwards from position 0 can only match at the very start, so an XML declaration
    // before the root fails.
    EXPECT_EQ(body.rfind("<svg", 0), 0u) << "does not start with <svg";
    // The size is checked first because the subtraction is unsigned and would wrap round for
    // shorter text.
    EXPECT_TRUE(body.size() >= 6 && body.compare(body.size() - 6, 6, "</svg>") == 0) << "does not end with </svg>";
    EXPECT_NE(tagWith(text, "<svg").find("xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos)
        << "an <img>-loaded SVG needs the SVG namespace";
    EXPECT_EQ(tagBalance(text), "");
  }
}

TEST(SpriteArt, StaysWithinByteBudget) {
  size_t total = 0;
  for (const auto& [name, text] : art()) {
    EXPECT_LT(text.size(), kMaxFileBytes) << name;
    total += text.size();
  }
  // The limit per file does not cover this one: 41 files just under 10 KiB each pass alone but
  // together exceed 400 KiB.
  EXPECT_LT(total, kMaxTotalBytes);
}

TEST(SpriteArt, BombDisplaysSitWhereTheTableSays) {
  for (const SpriteInfo& sprite : spriteTable()) {
    if (!art().count(spriteFile(sprite))) continue;
    SCOPED_TRACE(sprite.name);
    const std::string_view name = sprite.name;
    const bool bomb = name.substr(0, 5) == "bomb_";
    const std::string display = tagWith(art().at(spriteFile(sprite)), " id=\"display\"");
    if (!bomb) {
      // The product is zero as soon as either side is.
      EXPECT_EQ(sprite.displayW * sprite.displayH, 0) << "only bombs have a display";
      EXPECT_EQ(display, "") << "art marks a display the table does not know";
      continue;
    }
    // Fatal, so a bomb without a display size ends the whole test and later sprites are not looked
    // at.
    ASSERT_GT(sprite.displayW, 0);
    ASSERT_GT(sprite.displayH, 0);
    EXPECT_GE(sprite.displayX, 0);
    EXPECT_GE(sprite.displayY, 0);
    // The right and bottom edges may touch the picture's border but not cross it.
    EXPECT_LE(sprite.displayX + sprite.displayW, sprite.width);
    EXPECT_LE(sprite.displayY + sprite.displayH, sprite.height);
    ASSERT_NE(display, "") << "art has no element with id=\"display\"";
    EXPECT_EQ(number(attribute(display, "x")), sprite.displayX);
    EXPECT_EQ(number(attribute(display, "y")), sprite.displayY);
    EXPECT_EQ(number(attribute(display, "width")), sprite.displayW);
    EXPECT_EQ(number(attribute(display, "height")), sprite.displayH);
  }
}

// What the painters read: each sprite as the table gives it, its softness
// included (the web painter learns it from the sprite as it is first drawn).
TEST(SpriteTable, TheAppRegistersEachEntryWithItsSizePictureAndSoftness) {
  test::World w;
  installApp(w.engine);
  int soft = 0;
  for (const SpriteInfo& entry : spriteTable()) {
    SCOPED_TRACE(entry.name);
    const Sprite* sprite = sprites(w.engine).find(entry.name);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->size.x, entry.width);
    EXPECT_EQ(sprite->size.y, entry.height);
    EXPECT_EQ(sprite->fileName(), spriteFile(entry));
    EXPECT_EQ(sprite->soft, entry.soft);
    soft += entry.soft ? 1 : 0;
  }
  EXPECT_GT(soft, 0);
}

TEST(SpriteTable, FindsEveryEntryAndNothingElse) {
  // Compares addresses, so the lookup must return the table's own entry, not an equal copy.
  for (const SpriteInfo& sprite : spriteTable()) EXPECT_EQ(findSprite(sprite.name), &sprite) << sprite.name;
  // A name must match whole and exactly: no part of one, no extension, no other case, no trailing
  // space.
  for (const char* unknown : {"", "bomb", "gun_pistol.svg", "GUN_PISTOL", "gun_pistol "})
    EXPECT_EQ(findSprite(unknown), nullptr) << '"' << unknown << '"';
}

}  // namespace
}  // namespace pb
