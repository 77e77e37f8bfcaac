#include "scenes/routes.h"

#include <vector>

#include "platform/device/device.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/navigation.h"
#include "scenes/catalog.h"
#include "gunrange/m_controller.h"
#include "scenes/gun_table.h"
#include "shell/mode_links.h"
#include "shell/scene_names.h"
#include "shell/selection_manager.h"
#include "shell/setting.h"

namespace pb::routes {

namespace {

constexpr std::string_view kSettings = "settings";
// The gun range, as the hub's banner names it, and its catalogue, as its heading does.
constexpr std::string_view kGunRange = "gun-range", kAllGuns = "all-guns";
constexpr std::string_view kGunRangeTitle = "Gun Range", kAllGunsTitle = "All guns";

// variants runs parallel to mode->variants: title uses an index found in one to read the other.
struct Entry {
  const catalog::Mode* mode;
  std::string slug;
  std::vector<std::string> variants;
};

const std::vector<Entry>& table() {
  static const std::vector<Entry> t = [] {
    std::vector<Entry> out;
    for (const catalog::Mode& m : catalog::modes()) {
      Entry e{&m, slugOf(m.title), {}};
      for (int i = 0; i < m.variantCount(); ++i) e.variants.push_back(slugOf(m.variant(i).name));
      out.push_back(std::move(e));
    }
    return out;
  }();
  return t;
}

const Entry* entryOfMenu(int subMenu) {
  for (const Entry& e : table())
    if (e.mode->menu == subMenu) return &e;
  return nullptr;
}

// The mode a mode scene shows, from the selection state it started with: a
// gun mode by its category; of the other modes that share the scene, the one
// the selection names, or else the first.
const Entry* entryOfScene(std::string_view scene) {
  const Entry* first = nullptr;
  for (const Entry& e : table()) {
    const catalog::Mode& m = *e.mode;
    if (scene != m.scene) continue;
    if (m.guns()) {
      if (m.gunCategory == SelectionManager::guntypeNum) return &e;
    } else if (SelectionManager::_ModeName == m.mode) {
      return &e;
    } else if (!first) {
      first = &e;
    }
  }
  return first;
}

// The sub-menu the hub shows, or will show once it has started (-1: the
// mode list).
int hubMenu(const SelectionManager& sm) {
  if (!sm.started()) {
    const catalog::Mode* m = catalog::modeNamed(SelectionManager::_ModeName);
    return m ? m->menu : -1;
  }
  for (size_t i = 0; i < sm.modeType.size(); ++i)
    if (const Object* m = sm.modeType[i].get(); m && m->activeInHierarchy()) return static_cast<int>(i);
  return -1;
}

// The panel must belong to the scene asked about; a missing Setting or panel reads as closed.
bool settingsOpen(const Scene& s) {
  const Setting* st = Setting::Instance.get();
  const Object* panel = st ? st->settingPanel.get() : nullptr;
  return panel && panel->scene() == &s && panel->activeInHierarchy();
}

// Appends the address word of `name` to `out` (no allocation once `out` is long enough).
void appendSlug(std::string& out, std::string_view name) {
  const size_t from = out.size();
  for (char c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    bool word = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (word) out += c;
    else if (out.size() > from && out.back() != '-') out += '-';
  }
  while (out.size() > from && out.back() == '-') out.pop_back();
}

bool current(Engine& e, std::string& out) {
  out.clear();
  const Scene* s = e.activeScene();
  if (!s) return false;
  if (s->name() == scenes::Title || s->name() == scenes::GunCatalogue) {
    out += kGunRange;
    if (s->name() == scenes::GunCatalogue) (out += '/') += kAllGuns;
    return true;
  }
  if (s->name() == scenes::ModeSelection) {
    const auto* sm = e.findComponent<SelectionManager>();
    if (!sm || ModeLinks::pending) return false;
    if (const Entry* en = entryOfMenu(hubMenu(*sm))) out += en->slug;
    return true;
  }
  const guns::Gun* played = guns::find(SelectionManager::guntypeNum, SelectionManager::selectedNum);
  if (M_Controller::played && s->name() == scenes::Game && played) {
    // The gun the catalogue played: its back control leads there.
    (((out += kGunRange) += '/') += kAllGuns) += '/';
    appendSlug(out, played->name);
    return true;
  }
  const Entry* en = entryOfScene(s->name());
  if (!en) return false;
  out += en->slug;
  int v = SelectionManager::selectedNum;
  if (v >= 0 && v < static_cast<int>(en->variants.size())) {
    out += '/';
    out += en->variants[v];
  }
  if (settingsOpen(*s)) {
    out += '/';
    out += kSettings;
  }
  return true;
}

// A gun still locked behind its rewarded video: its link opens the
// sub-menu, where the video unlocks it, never the playable gun.
bool lockedGun(Engine& e, const guns::Gun* g) { return g && g->locked && prefs(e).getInt(g->name) == 0; }

// Splits "a/b/c" into at most `max` parts; false if there are more.
bool split(std::string_view address, std::string_view* parts, int max, int& count) {
  // The parts are views into address, whose text must outlive them. A trailing slash adds no part:
  // "a/" gives one, while "/a" gives an empty part and then "a".
  count = 0;
  while (!address.empty()) {
    if (count == max) return false;
    size_t slash = address.find('/');
    parts[count++] = address.substr(0, slash);
    address = slash == std::string_view::npos ? std::string_view() : address.substr(slash + 1);
  }
  return true;
}

// A gun of the catalogue by its address word: its category and its place
// in it; null when none is named so.
const guns::Gun* catalogueGun(std::string_view slug, int& category, int& index) {
  const auto all = guns::categories();
  for (size_t c = 0; c < all.size(); ++c)
    for (size_t i = 0; i < all[c].guns.size(); ++i)
      if (slugOf(all[c].guns[i].name) == slug) {
        category = static_cast<int>(c);
        index = static_cast<int>(i);
        return &all[c].guns[i];
      }
  return nullptr;
}

// The gun range's addresses: its title, its catalogue, and a gun the
// catalogue plays (chosen as its Play control chooses it; a locked one
// opens the catalogue on it, where it is unlocked). `scene` is what opens.
bool openGunRange(Engine& e, const std::string_view* parts, int count, std::string& scene) {
  if (count == 1) {
    scene = scenes::Title;
    return true;
  }
  if (parts[1] != kAllGuns) return false;
  scene = scenes::GunCatalogue;
  if (count == 2) return true;
  int category = -1, gun = -1;
  const guns::Gun* g = count == 3 ? catalogueGun(parts[2], category, gun) : nullptr;
  if (!g) return false;
  M_Controller::GunCatagory = category;
  M_Controller::GunNumber = gun;
  M_Controller::played = true;
  if (lockedGun(e, g)) return true;
  SelectionManager::recordGunType(category, catalog::gunMenu(category));
  SelectionManager::selectedNum = gun;
  scene = scenes::Game;
  return true;
}

bool open(Engine& e, std::string_view address) {
  std::string_view parts[3];
  int count = 0;
  int menu = -1, variant = -1;
  bool ok = split(address, parts, 3, count);
  const Entry* en = nullptr;
  std::string scene;
  M_Controller::played = false;  // a link leads where it names, not back to the catalogue
  if (ok && count >= 1 && parts[0] == kGunRange) {
    ok = openGunRange(e, parts, count, scene);
    count = 0;  // no mode
  }
  if (ok && count >= 1) {
    for (const Entry& t : table())
      if (t.slug == parts[0]) en = &t;
    ok = en != nullptr;
  }
  if (ok && count >= 2) {
    for (size_t i = 0; i < en->variants.size(); ++i)
      if (en->variants[i] == parts[1]) variant = static_cast<int>(i);
    ok = variant >= 0;
  }
  // A settings panel is not reopened by a link: the screen opens.
  if (ok && count == 3) ok = parts[2] == kSettings;
  if (ok && en) menu = en->mode->menu;
  if (!ok) menu = variant = -1;  // a bad or stale address opens the mode list
  else if (variant >= 0 && en->mode->guns() && lockedGun(e, guns::find(en->mode->gunCategory, variant))) variant = -1;

  ModeLinks::pending = true;
  ModeLinks::pendingMenu = menu;
  ModeLinks::pendingVariant = variant;
  ModeLinks::pendingScene = ok ? scene : std::string();
  const Scene* s = e.activeScene();
  if (s && s->name() == scenes::ModeSelection) {
    e.post([&e] {
      if (auto* links = e.findComponent<ModeLinks>()) links->Open();
    });
  } else if (!s || s->name() != scenes::Splash) {
    // The splash goes on to the hub by itself.
    e.loadScene(scenes::ModeSelection);
  }
  return ok;
}

std::vector<std::string> all() {
  std::vector<std::string> out{"", std::string(kGunRange), std::string(kGunRange) + "/" + std::string(kAllGuns)};
  for (const Entry& en : table()) {
    out.push_back(en.slug);
    for (const std::string& v : en.variants) out.push_back(en.slug + "/" + v);
  }
  return out;
}

std::string title(std::string_view address) {
  std::string_view parts[3];
  int count = 0;
  std::string t = "Prankbox";
  if (!split(address, parts, 3, count) || count == 0) return t;
  int category = -1, gun = -1;
  if (parts[0] == kGunRange && count == 3)
    if (const guns::Gun* g = catalogueGun(parts[2], category, gun))
      return t + " - " + guns::categories()[static_cast<size_t>(category)].title + ": " + g->name;
  if (parts[0] == kGunRange) {
    (t += " - ") += kGunRangeTitle;
    if (count == 2 && parts[1] == kAllGuns) (t += ": ") += kAllGunsTitle;
    return t;
  }
  for (const Entry& en : table()) {
    if (en.slug != parts[0]) continue;
    t += std::string(" - ") + en.mode->title;
    for (size_t i = 0; count >= 2 && i < en.variants.size(); ++i)
      if (en.variants[i] == parts[1]) t += std::string(": ") + en.mode->variant(static_cast<int>(i)).name;
  }
  return t;
}

}  // namespace

std::string slugOf(std::string_view name) {
  std::string s;
  appendSlug(s, name);
  return s;
}

void install(Engine& e) { addresses(e).book = {current, open, all, title}; }

bool isModeScene(std::string_view scene) {
  for (const Entry& en : table())
    if (scene == en.mode->scene) return true;
  return false;
}

void shareCurrent(Engine& e) {
  std::string a;
  if (!addresses(e).current(a)) return;
  // The screen, not a panel open over it.
  if (a.size() > kSettings.size() && a.ends_with(kSettings)) a.resize(a.size() - kSettings.size() - 1);
  device(e).share(addresses(e).title(a), a);
}

}  // namespace pb::routes
