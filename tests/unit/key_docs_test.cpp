// The keys and the modes as the documents tell them, held to the bindings and the modes' table:
// the README, the manual page, the Windows and the web README.txt and the web page's buttons
// tell every key with a command and none without, each mode's entry by the mode's name; the
// manual's overlay lines come in the modes' order, each with its mode's key and name; and every
// document that lists the modes in prose lists them all.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "input/key_bindings.h"
#include "scene/modes.h"
#include "tests/support/key.h"

namespace {

std::vector<std::string> linesOf(const char* relativePath) {
  std::ifstream in(std::string(CUBEDEMO_SOURCE_DIR) + "/" + relativePath);
  EXPECT_TRUE(in) << relativePath << " cannot be read";
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t*`");
  const auto last = s.find_last_not_of(" \t*`");
  return first == std::string::npos ? "" : s.substr(first, last - first + 1);
}

std::string lowerCase(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A key as the bindings take it, a capital letter as its small one: a letter works in either
// case. Only ASCII letters fold.
using FoldedKey = std::pair<int, int>;  // kind, code
FoldedKey folded(Key k) {
  if (k.kind == Key::Ordinary && k.code >= 'A' && k.code <= 'Z')
    k.code += 'a' - 'A';
  return {k.kind, k.code};
}

// The names the documents give the keys that are no letters.
struct KeyName {
  const char* name;
  Key key;
};
const KeyName kKeyNames[] = {
    {"Escape", key(27)},
    {"Esc", key(27)},
    {"space", key(' ')},
    {"Left", specialKey(GLUT_KEY_LEFT)},
    {"Right", specialKey(GLUT_KEY_RIGHT)},
    {"Up", specialKey(GLUT_KEY_UP)},
    {"Down", specialKey(GLUT_KEY_DOWN)},
    {"Page Up", specialKey(GLUT_KEY_PAGE_UP)},
    {"Page Down", specialKey(GLUT_KEY_PAGE_DOWN)},
    {"PgUp", specialKey(GLUT_KEY_PAGE_UP)},
    {"PgDn", specialKey(GLUT_KEY_PAGE_DOWN)},
};

// The keys a document's entry names ("Q, q or Escape", "Page Up / Page Down").
std::set<FoldedKey> keysNamed(const std::string& names, const std::string& where) {
  std::set<FoldedKey> keys;
  const std::string separated =
      std::regex_replace(names, std::regex(R"(\s+or\s+|\s*/\s*|\s*,\s*)"), ",");
  std::stringstream list(separated);
  for (std::string name; std::getline(list, name, ',');) {
    name = trimmed(name);
    if (name.empty())
      continue;
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
      keys.insert(folded(key(static_cast<unsigned char>(name[0]))));
      continue;
    }
    bool known = false;
    for (const KeyName& k : kKeyNames) {
      if (name == k.name) {
        keys.insert(folded(k.key));
        known = true;
      }
    }
    EXPECT_TRUE(known) << where << " names a key \"" << name << "\" that this test does not know";
  }
  return keys;
}

// One entry of a document's keys: the keys it names, and what it says they do.
struct KeyEntry {
  std::set<FoldedKey> keys;
  std::string says;
};

// Every key with a command, as the documents would name it.
std::set<FoldedKey> boundKeys() {
  std::set<FoldedKey> keys;
  for (const Key k : everyKey()) {
    if (commandFor(k) != KeyCommand::None)
      keys.insert(folded(k));
  }
  return keys;
}

std::string describe(const std::set<FoldedKey>& keys) {
  std::ostringstream out;
  for (const auto& [kind, code] : keys) {
    out << " " << Key{Key::Kind(kind), code};
    if (kind == Key::Ordinary && std::isgraph(code))
      out << " ('" << static_cast<char>(code) << "')";
  }
  return out.str();
}

// The entries tell every key with a command and none without, and an entry of a mode's key
// says the mode's name.
void expectTheBoundKeys(const std::vector<KeyEntry>& entries, const char* document) {
  std::set<FoldedKey> told, untold, unbound;
  for (const KeyEntry& entry : entries) {
    told.insert(entry.keys.begin(), entry.keys.end());
    for (const auto& [kind, code] : entry.keys) {
      const int row = kind == Key::Ordinary ? modeRowOfKey(code) : -1;
      if (row >= 0) {
        EXPECT_TRUE(lowerCase(entry.says).find(kModes[row].name) != std::string::npos)
            << document << " tells of " << kModes[row].key << " as \"" << entry.says
            << "\", not by its mode's name, " << kModes[row].name;
      }
    }
  }
  for (const FoldedKey& k : boundKeys()) {
    if (told.count(k) == 0)
      untold.insert(k);
  }
  for (const FoldedKey& k : told) {
    if (boundKeys().count(k) == 0)
      unbound.insert(k);
  }
  EXPECT_TRUE(untold.empty()) << document << " does not tell of:" << describe(untold);
  EXPECT_TRUE(unbound.empty()) << document
                               << " tells of keys without a command:" << describe(unbound);
}

// The lines of a roff section, from its .SH to the next.
std::vector<std::string> manSection(const std::vector<std::string>& page, const std::string& name) {
  std::vector<std::string> section;
  bool inside = false;
  for (const std::string& line : page) {
    if (line.rfind(".SH", 0) == 0) {
      inside = trimmed(line.substr(3)) == name;
    } else if (inside) {
      section.push_back(line);
    }
  }
  EXPECT_FALSE(section.empty()) << "the manual page has no section " << name;
  return section;
}

// A roff macro line's arguments, quoted or bare, the punctuation between them left out:
// `.BR "Page Up" ", " "Page Down"` gives "Page Up, Page Down".
std::string macroText(const std::string& line) {
  std::string text;
  const std::regex argument(R"x("([^"]*)"|(\S+))x");
  const std::string arguments = line.substr(line.find_first_of(" \t") + 1);
  for (auto it = std::sregex_iterator(arguments.begin(), arguments.end(), argument);
       it != std::sregex_iterator(); ++it) {
    const std::string word = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
    text += trimmed(word).empty() || trimmed(word) == "," ? "," : word + ",";
  }
  return text;
}

// A plain-text README.txt's Keys section: after its underline, a line a key, its names first
// and two spaces or more before what it does.
std::vector<KeyEntry> plainTextKeys(const char* document) {
  const std::vector<std::string> text = linesOf(document);
  std::vector<KeyEntry> entries;
  bool inKeys = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i].rfind("Keys", 0) == 0 && i + 1 < text.size() && text[i + 1].rfind("---", 0) == 0) {
      inKeys = true;
      ++i;
    } else if (inKeys && trimmed(text[i]).empty()) {
      break;
    } else if (inKeys) {
      const std::string entry = trimmed(text[i]);
      const size_t gap = entry.find("  ");
      entries.push_back({keysNamed(entry.substr(0, gap), document),
                         gap == std::string::npos ? "" : trimmed(entry.substr(gap))});
    }
  }
  EXPECT_FALSE(entries.empty()) << document << " has no Keys section";
  return entries;
}

// A document's text in one line, every run of white space one space.
std::string oneLine(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + " ";
  return std::regex_replace(text, std::regex(R"(\s+)"), " ");
}

// The modes that the longest list of them in `text` names, as rows of kModes, in its order. A
// list is items parted by commas or a last "and", each a mode's name, maybe after "the", then
// words of its own: "lighting by one positional light, blending, ... and the
// texture-environment mode".
std::vector<int> longestModeList(const std::string& text) {
  const auto modeAt = [&](size_t at) {
    int found = -1;
    for (int row = 0; row < kModeCount; ++row) {
      const std::string name = kModes[row].name;
      if (text.compare(at, name.size(), name) == 0 &&
          (found < 0 || name.size() > std::string(kModes[found].name).size()))
        found = row;
    }
    return found;
  };
  std::vector<int> longest;
  for (size_t start = 0; start < text.size(); ++start) {
    if (start > 0 && std::isalnum(static_cast<unsigned char>(text[start - 1])))
      continue;
    std::vector<int> list;
    size_t at = start;
    for (bool last = false;;) {
      if (text.compare(at, 4, "the ") == 0)
        at += 4;
      const int row = modeAt(at);
      if (row < 0)
        break;
      list.push_back(row);
      if (last)
        break;
      const size_t comma = text.find(", ", at), conjunction = text.find(" and ", at),
                   stop = text.find_first_of(".;:()", at);
      if (comma < conjunction && comma < stop) {
        at = comma + 2;
        if (text.compare(at, 4, "and ") == 0) {
          at += 4;
          last = true;
        }
      } else if (conjunction < stop) {
        at = conjunction + 5;
        last = true;
      } else {
        break;
      }
    }
    if (list.size() > longest.size())
      longest = list;
  }
  return longest;
}

}  // namespace

// The README's key table: the markdown table whose first column is headed Key.
TEST(KeyDocs, TheReadmeTellsEveryBoundKey) {
  std::vector<KeyEntry> entries;
  bool inTable = false;
  for (const std::string& line : linesOf("README.md")) {
    const std::string row = trimmed(line);
    if (row.empty() || row[0] != '|') {
      inTable = false;
      continue;
    }
    std::vector<std::string> cells;
    std::stringstream columns(row.substr(1));
    for (std::string cell; std::getline(columns, cell, '|');) cells.push_back(trimmed(cell));
    if (cells.empty() || cells[0].find_first_not_of("-: ") == std::string::npos)
      continue;
    if (cells[0] == "Key") {
      inTable = true;
    } else if (inTable) {
      entries.push_back({keysNamed(cells[0], "README.md"), cells.size() > 1 ? cells[1] : ""});
    }
  }
  ASSERT_FALSE(entries.empty()) << "README.md has no table headed Key";
  expectTheBoundKeys(entries, "README.md");
}

// Each entry of KEYS is a .TP whose next line names its keys, and the lines up to the next .TP
// say what they do.
TEST(KeyDocs, TheManualPageTellsEveryBoundKey) {
  const std::vector<std::string> keys = manSection(linesOf("packaging/cubedemo.1"), "KEYS");
  std::vector<KeyEntry> entries;
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    if (keys[i] != ".TP")
      continue;
    KeyEntry entry{keysNamed(macroText(keys[i + 1]), "cubedemo.1"), ""};
    for (size_t j = i + 2; j < keys.size() && keys[j] != ".TP"; ++j) entry.says += keys[j] + " ";
    entries.push_back(entry);
  }
  expectTheBoundKeys(entries, "cubedemo.1");
}

// OVERLAY tells the status lines from the bottom up, each a .TP with the line's label, the
// mode's name below it (maybe after "the"), and its key in parentheses below that.
TEST(KeyDocs, TheManualPageTellsTheOverlayLinesInTheModesOrder) {
  const std::vector<std::string> overlay = manSection(linesOf("packaging/cubedemo.1"), "OVERLAY");
  std::vector<std::string> told, expected;
  const std::regex label(R"x(^\.BI "([^"]*)")x"), modeKey(R"(^\.RB \( (\S+) \))");
  std::smatch match;
  for (size_t i = 0; i < overlay.size(); ++i) {
    if (std::regex_search(overlay[i], match, label)) {
      std::string name = i + 1 < overlay.size() ? overlay[i + 1] : "";
      if (name.rfind("the ", 0) == 0)
        name.erase(0, 4);
      told.push_back(match[1].str() + name + " ");
    } else if (std::regex_search(overlay[i], match, modeKey) && !told.empty()) {
      told.back() += match[1].str();
    }
  }
  for (const Mode& mode : kModes) {
    const std::string format = mode.line;
    expected.push_back(format.substr(0, format.find('%')) + mode.name + " " +
                       static_cast<char>(std::toupper(static_cast<unsigned char>(mode.key))));
  }
  EXPECT_EQ(told, expected) << "each as the line's label, the mode's name and then its key";
}

TEST(KeyDocs, TheWindowsAndWebReadmesTellEveryBoundKey) {
  for (const char* document : {"packaging/windows/README.txt", "web/README.txt"}) {
    expectTheBoundKeys(plainTextKeys(document), document);
  }
}

// The page's buttons, in its #keys group: each sends one command, from freeglut's codes of every
// key that carries it (special keys in data-special, characters in data-codes), so that the page
// keeps those keys from the browser; together they have every key with a command, in either
// case. Each is named by a key it sends, and a mode's by the mode's name.
TEST(KeyDocs, TheWebPageHasAButtonForEveryCommand) {
  const std::string page = oneLine(linesOf("web/index.html"));
  const size_t group = page.find("id=\"keys\"");
  ASSERT_NE(group, std::string::npos) << "web/index.html has no #keys group";
  const std::string buttons = page.substr(group, page.find("</div>", group) - group);
  const std::regex button(R"(<button\b([^>]*)>)"), codes(R"(data-(special|codes)="([^"]*)\")"),
      label(R"x(aria-label="([^":]*): ([^"]*)")x");
  std::vector<KeyEntry> entries;
  std::set<std::pair<int, int>> sent;  // kind, code, the cases apart
  for (auto it = std::sregex_iterator(buttons.begin(), buttons.end(), button);
       it != std::sregex_iterator(); ++it) {
    const std::string attributes = (*it)[1].str();
    std::smatch found, named;
    ASSERT_TRUE(std::regex_search(attributes, found, codes)) << "a button without codes";
    ASSERT_TRUE(std::regex_search(attributes, named, label)) << "a button without a name";
    const Key::Kind kind = found[1].str() == "special" ? Key::Special : Key::Ordinary;
    std::set<FoldedKey> keys;
    std::set<std::pair<int, int>> commands;
    std::stringstream list(found[2].str());
    for (int code; list >> code;) {
      const Key k{kind, code};
      const KeyCommand command = commandFor(k);
      keys.insert(folded(k));
      sent.insert({kind, code});
      commands.insert({command.action, command.mode});
    }
    const std::string name = named[1].str();
    EXPECT_EQ(commands.size(), 1U) << "the button " << name << " sends keys of more commands";
    const std::set<FoldedKey> namedKeys = keysNamed(name, "web/index.html");
    EXPECT_TRUE(std::includes(keys.begin(), keys.end(), namedKeys.begin(), namedKeys.end()))
        << "the button " << name << " does not send the key it is named by";
    entries.push_back({keys, named[2].str()});
  }
  expectTheBoundKeys(entries, "web/index.html");
  std::set<FoldedKey> unsent;
  for (const Key k : everyKey()) {
    if (commandFor(k) != KeyCommand::None && sent.count({k.kind, k.code}) == 0)
      unsent.insert({k.kind, k.code});
  }
  EXPECT_TRUE(unsent.empty()) << "no button has the codes of:" << describe(unsent);
}

// Where a document lists the modes in prose, its list has every mode once and no other.
TEST(KeyDocs, EveryProseListOfTheModesHasThemAll) {
  struct Document {
    const char* path;
    std::regex markup;  // what to leave out of its text
  };
  const Document kDocuments[] = {
      {"README.md", std::regex("$^")},
      {"debian/control", std::regex("$^")},
      {"packaging/org.example.cubedemo.metainfo.xml", std::regex("<[^>]*>")},
      {"packaging/cubedemo.1", std::regex(R"((^|\s)\.\S*)")},
      {"packaging/windows/README.txt", std::regex("$^")},
      {"web/README.txt", std::regex("$^")},
  };
  for (const Document& document : kDocuments) {
    const std::string text =
        std::regex_replace(oneLine(linesOf(document.path)), document.markup, " ");
    const std::vector<int> listed = longestModeList(oneLine({text}));
    std::string said, lacked, twice;
    for (const int row : listed) said += std::string(" \"") + kModes[row].name + "\"";
    for (int row = 0; row < kModeCount; ++row) {
      const auto times = std::count(listed.begin(), listed.end(), row);
      if (times == 0)
        lacked += std::string(" \"") + kModes[row].name + "\"";
      if (times > 1)
        twice += std::string(" \"") + kModes[row].name + "\"";
    }
    EXPECT_TRUE(lacked.empty() && twice.empty())
        << document.path << " lists the modes as" << said << (lacked.empty() ? "" : "; it lacks")
        << lacked << (twice.empty() ? "" : "; it repeats") << twice;
  }
}
