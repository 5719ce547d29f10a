// The keys as the README, the manual page and the Windows README.txt tell them, held to the
// bindings and the modes' table: every key with a command told, no key told that has none,
// and the manual's overlay lines in the modes' order, each with its mode's key.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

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
};

// The keys a document's entry names ("Q, q or Escape", "Page Up / Page Down"), added to `keys`.
void addKeys(const std::string& names, const std::string& where, std::set<FoldedKey>& keys) {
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
}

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

void expectTheBoundKeys(const std::set<FoldedKey>& told, const char* document) {
  std::set<FoldedKey> untold, unbound;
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

}  // namespace

// The README's key table: the markdown table whose first column is headed Key.
TEST(KeyDocs, TheReadmeTellsEveryBoundKey) {
  std::set<FoldedKey> told;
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
      addKeys(cells[0], "README.md", told);
    }
  }
  ASSERT_FALSE(told.empty()) << "README.md has no table headed Key";
  expectTheBoundKeys(told, "README.md");
}

// Each entry of KEYS is a .TP whose next line names its keys.
TEST(KeyDocs, TheManualPageTellsEveryBoundKey) {
  const std::vector<std::string> keys = manSection(linesOf("packaging/cubedemo.1"), "KEYS");
  std::set<FoldedKey> told;
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    if (keys[i] == ".TP")
      addKeys(macroText(keys[i + 1]), "cubedemo.1", told);
  }
  expectTheBoundKeys(told, "cubedemo.1");
}

// OVERLAY tells the status lines from the bottom up, each a .TP with the line's label, and its
// key in parentheses below it.
TEST(KeyDocs, TheManualPageTellsTheOverlayLinesInTheModesOrder) {
  const std::vector<std::string> overlay = manSection(linesOf("packaging/cubedemo.1"), "OVERLAY");
  std::vector<std::string> told, expected;
  const std::regex label(R"x(^\.BI "([^"]*)")x"), modeKey(R"(^\.RB \( (\S+) \))");
  std::smatch match;
  for (const std::string& line : overlay) {
    if (std::regex_search(line, match, label)) {
      told.push_back(match[1].str());
    } else if (std::regex_search(line, match, modeKey) && !told.empty()) {
      told.back() += match[1].str();
    }
  }
  for (const Mode& mode : kModes) {
    const std::string format = mode.line;
    expected.push_back(format.substr(0, format.find('%')) +
                       static_cast<char>(std::toupper(static_cast<unsigned char>(mode.key))));
  }
  EXPECT_EQ(told, expected) << "each as the line's label and then its key";
}

// The Windows README.txt's Keys section: after its underline, a line a key, its names first
// and two spaces or more before what it does.
TEST(KeyDocs, TheWindowsReadmeTellsEveryBoundKey) {
  const std::vector<std::string> text = linesOf("packaging/windows/README.txt");
  std::set<FoldedKey> told;
  bool inKeys = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i].rfind("Keys", 0) == 0 && i + 1 < text.size() && text[i + 1].rfind("---", 0) == 0) {
      inKeys = true;
      ++i;
    } else if (inKeys && trimmed(text[i]).empty()) {
      break;
    } else if (inKeys) {
      const std::string entry = trimmed(text[i]);
      addKeys(entry.substr(0, entry.find("  ")), "README.txt", told);
    }
  }
  ASSERT_FALSE(told.empty()) << "README.txt has no Keys section";
  expectTheBoundKeys(told, "README.txt");
}
