/*
 * Reads a steering file, the user's blocks, labels, comments and entries for a program, into
 * UserSteering and writes it back as text. ParseSteering hands each line to a LineReader, which
 * knows two dialects: own directives such as "code 2000-20FF" and the symbol and block lines of
 * z80dasm. A line that cannot be used leaves a numbered reason, and reading goes on. The editing
 * functions, which the parser uses too, end in Normalise, which brings the lists into order.
 * SteeringText writes the own directives only, sorted by address.
 */
#include "shell/steering_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>

#include "core/number_format.h"
#include "shell/cp1252.h"
#include "z80/steering_plan.h"

namespace quarnel {
namespace {

// The words that mean something to the assembler on their own: registers,
// conditions, mnemonics, directives and operators.
constexpr std::string_view kReservedWords[] = {
    "A",    "B",       "C",      "D",      "E",    "H",     "L",     "I",    "R",    "AF",   "BC",    "DE",     "HL",
    "SP",   "IX",      "IY",     "IXH",    "IXL",  "IYH",   "IYL",   "NZ",   "Z",    "NC",   "PO",    "PE",     "P",
    "M",    "ADC",     "ADD",    "AND",    "BIT",  "CALL",  "CCF",   "CP",   "CPD",  "CPDR", "CPI",   "CPIR",   "CPL",
    "DAA",  "DEC",     "DI",     "DJNZ",   "EI",   "EX",    "EXX",   "HALT", "IM",   "IN",   "INC",   "IND",    "INDR",
    "INI",  "INIR",    "JP",     "JR",     "LD",   "LDD",   "LDDR",  "LDI",  "LDIR", "NEG",  "NOP",   "OR",     "OTDR",
    "OTIR", "OUT",     "OUTD",   "OUTI",   "POP",  "PUSH",  "RES",   "RET",  "RETI", "RETN", "RL",    "RLA",    "RLC",
    "RLCA", "RLD",     "RR",     "RRA",    "RRC",  "RRCA",  "RRD",   "RST",  "SBC",  "SCF",  "SET",   "SLA",    "SLL",
    "SRA",  "SRL",     "SUB",    "XOR",    "ORG",  "EQU",   "DEFB",  "DEFW", "DEFM", "DEFS", "DEFL",  "DB",     "DW",
    "DM",   "DS",      "END",    "IF",     "ELSE", "ENDIF", "MACRO", "ENDM", "REPT", "IRP",  "LOCAL", "PUBLIC", "PROC",
    "ENDP", "INCLUDE", "INCBIN", "NOT",    "MOD",  "SHL",   "SHR",   "EQ",   "NE",   "LT",   "LE",    "GT",     "GE",
    "HIGH", "LOW",     "NUL",    "DEFINE",
};

// The cast to unsigned char is needed because toupper is undefined for negative values, which
// bytes from 80h up have where char is signed.
std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// The words are views into text and live no longer than its buffer. Runs of blanks and tabs give
// no empty words, so a blank text gives an empty list.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    const std::size_t begin = at;
    while (at < text.size() && text[at] != ' ' && text[at] != '\t') ++at;
    if (at > begin) words.push_back(text.substr(begin, at - begin));
  }
  return words;
}

// A carriage return is dropped at the back only, which removes the rest of a CR LF line end after
// the split at the line feed.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// The order of the directives of one address.
enum class DirectiveOrder { Code, Data, Text, Words, RunsAt, Entry, Label, Comment };

// The block directives: the kind of block, its word in the file, its place
// among the directives of one address.
struct BlockDirective {
  BlockKind kind;
  std::string_view word;
  DirectiveOrder order;
};
// Data has to stay at index 1, since BlockDirectiveOf falls back on that place.
constexpr BlockDirective kBlockDirectives[] = {
    {BlockKind::Code, "code", DirectiveOrder::Code},
    {BlockKind::Data, "data", DirectiveOrder::Data},
    {BlockKind::Text, "text", DirectiveOrder::Text},
    {BlockKind::Words, "words", DirectiveOrder::Words},
};

// The block directive a word of the file names, in any case; nothing for another word.
const BlockDirective* BlockDirectiveNamed(std::string_view word) {
  for (const BlockDirective& directive : kBlockDirectives) {
    if (Upper(word) == Upper(directive.word)) return &directive;
  }
  return nullptr;
}

const BlockDirective& BlockDirectiveOf(BlockKind kind) {
  for (const BlockDirective& directive : kBlockDirectives) {
    if (directive.kind == kind) return directive;
  }
  return kBlockDirectives[1];  // no other kind is made: as data
}

// What a word of the file says, as a reason quotes it: Windows-1252.
std::string Quoted(std::string_view word) { return Utf8ToCp1252(word); }

// Reads one line and adds what it says to reading. ParseSteering makes a new one for each line,
// while reading and names are references shared by all of them, so a label can be checked against
// those of earlier lines.
struct LineReader {
  SteeringReading& reading;
  std::size_t number;
  // The key is the name in upper case, since Loop and LOOP count as the same label.
  std::map<std::string, std::uint16_t>& names;  // each name once

  void Problem(std::string reason) { reading.problems.push_back({number, std::move(reason)}); }

  // One trailing h is dropped, then one to four hex digits must remain: 2100h and 2100 give the
  // same address, while 12345, h and 0x21 are refused with a reason. The limit of four digits
  // keeps the value within 16 bits.
  std::optional<std::uint16_t> Address(std::string_view word) {
    std::string_view digits = word;
    if (!digits.empty() && (digits.back() == 'h' || digits.back() == 'H')) digits.remove_suffix(1);
    const bool hex = !digits.empty() && digits.size() <= 4 && std::all_of(digits.begin(), digits.end(), IsHex);
    if (!hex) {
      Problem("Adresse " + Quoted(word) + " ist keine Hex-Adresse");
      return std::nullopt;
    }
    return static_cast<std::uint16_t>(ParseHex(digits));
  }

  // Both ends belong to the range, so 2000-20FF is 256 bytes and 2000-2000 is one.
  struct Range {
    std::uint16_t first;
    std::uint16_t last;
  };
  std::optional<Range> AddressRange(std::string_view word) {
    // The first dash splits the word; a second one would stay in the last address and fail there.
    const std::size_t dash = word.find('-');
    if (dash == std::string_view::npos) {
      Problem("Bereich " + Quoted(word) + " ist kein Bereich von-bis wie 2000-20FF");
      return std::nullopt;
    }
    const std::optional<std::uint16_t> first = Address(word.substr(0, dash));
    // Address has already added the reason, so another one here would report the line twice.
    if (!first) return std::nullopt;
    const std::optional<std::uint16_t> last = Address(word.substr(dash + 1));
    if (!last) return std::nullopt;
    if (*last < *first) {
      Problem("Bereich " + Quoted(word) + " endet vor seinem Anfang");
      return std::nullopt;
    }
    return Range{*first, *last};
  }

  // wanted counts the directive itself, so 2 means one operand. When there are too many words,
  // words[wanted] is the first surplus one and is quoted in the reason.
  bool Count(std::string_view directive, const std::vector<std::string_view>& words, std::size_t wanted) {
    if (words.size() < wanted) {
      Problem("zu wenig Angaben f\374r " + Quoted(directive));
      return false;
    }
    if (words.size() > wanted) {
      Problem("zu viele Angaben f\374r " + Quoted(directive) + ": " + Quoted(words[wanted]));
      return false;
    }
    return true;
  }

  void Label(std::uint16_t address, std::string_view name) {
    if (!IsUserSymbol(name)) {
      Problem("Marke " + Quoted(name) + " ist kein g\374ltiger Name");
      return;
    }
    const std::string key = Upper(name);
    // Repeating a name at its own address is allowed. At another address the earlier line keeps
    // it: with loop at 2000, a later LOOP at 3000 is refused and the reason names 2000h.
    if (const auto found = names.find(key); found != names.end() && found->second != address) {
      Problem("Marke " + Quoted(name) + " ist schon an " + FormatHex4(found->second) + "h vergeben");
      return;
    }
    names[key] = address;
    // The label keeps the case it was written in; only the key is in upper case.
    NameAddress(reading.steering, address, std::string(name));
  }

  // A number as z80dasm reads it: hex after 0x, octal after a leading 0, else decimal.
  std::optional<std::uint32_t> Z80dasmNumber(std::string_view word) {
    // 10, 010 and 0x10 give 10, 8 and 16. A lone 0 stays decimal, since the octal case wants a
    // digit behind it.
    int base = 10;
    std::string_view digits = word;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
      base = 16;
      digits.remove_prefix(2);
    } else if (digits.size() > 1 && digits[0] == '0') {
      base = 8;
      digits.remove_prefix(1);
    }
    std::uint32_t value = 0;
    for (const char c : digits) {
      // 99 marks a character that is no digit. It is above each base, so the next test refuses it
      // just as it refuses an 8 in an octal number.
      const int digit =
          IsHex(c) ? (std::isdigit(static_cast<unsigned char>(c)) != 0 ? c - '0' : std::toupper(c) - 'A' + 10) : 99;
      // The size is tested before multiplying: value is at most 65536 at that point, so 16 times
      // it plus 15 fits in 32 bits, and a long row of digits cannot wrap round to a valid address.
      if (digit >= base || value > 0x10000) {
        Problem("Zahl " + Quoted(word) + " ist keine Adresse");
        return std::nullopt;
      }
      value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
    }
    // 65536 passes although it is one more than the last address, because the end of a block names
    // the byte behind it. The callers refuse it where an address is meant.
    if (digits.empty() || value > 0x10000) {
      Problem("Zahl " + Quoted(word) + " ist keine Adresse");
      return std::nullopt;
    }
    return value;
  }

  // "name: equ value" of a symbol file.
  void Z80dasmSymbol(std::string_view name, const std::vector<std::string_view>& words) {
    if (!Count("equ", words, 3)) return;
    const std::optional<std::uint32_t> value = Z80dasmNumber(words[2]);
    if (!value) return;
    if (*value > 0xFFFF) {
      Problem("Zahl " + Quoted(words[2]) + " ist keine Adresse");
      return;
    }
    Label(static_cast<std::uint16_t>(*value), name);
  }

  // "name: [unlabeled] start|first A [unlabeled] end|last B type T" of a block file.
  void Z80dasmBlock(std::string_view name, const std::vector<std::string_view>& words) {
    // Word 0 is the name with its colon. In "tab: start 0x100 end 0x200 type bytedata" at is 1 for
    // start, then 3 for end, and the type is word 3 + 3 = 6.
    std::size_t at = 1;
    bool unlabeled = false;
    // Moves at past any unlabeled and notes it, then returns the word there in upper case if it is
    // a or b, otherwise an empty string. at is left on the keyword, so the value is the word
    // behind it.
    const auto keyword = [&](std::string_view a, std::string_view b) {
      while (at < words.size() && Upper(words[at]) == "UNLABELED") {
        unlabeled = true;
        ++at;
      }
      if (at >= words.size()) return std::string();
      const std::string word = Upper(words[at]);
      return word == Upper(a) || word == Upper(b) ? word : std::string();
    };
    // keyword has to run before the size is tested, because it may move at.
    if (keyword("start", "first").empty() || at + 1 >= words.size()) {
      Problem("Block " + Quoted(name) + " braucht start, end und type");
      return;
    }
    const std::optional<std::uint32_t> first = Z80dasmNumber(words[at + 1]);
    if (!first) return;
    at += 2;
    // Taken before the end keyword is read: an unlabeled in front of end sets the same flag and
    // must not suppress the label at the start.
    const bool startUnlabeled = unlabeled;
    const std::string endWord = keyword("end", "last");
    if (endWord.empty() || at + 3 >= words.size() + 0 || Upper(words[at + 2]) != "TYPE") {
      Problem("Block " + Quoted(name) + " braucht start, end und type");
      return;
    }
    const std::optional<std::uint32_t> end = Z80dasmNumber(words[at + 1]);
    if (!end) return;
    // at + 3 is the type word, so a line without surplus words has exactly at + 4.
    if (at + 4 != words.size()) {
      Problem("zu viele Angaben f\374r Block " + Quoted(name));
      return;
    }
    // end names the byte behind the block, last its final byte: end 0x200 gives 01FF, last 0x200
    // gives 0200, and end 0x10000 reaches FFFF. For end 0 the subtraction wraps to FFFFFFFFh,
    // which the next test refuses before anything is narrowed to 16 bits.
    const std::uint32_t last = endWord == "END" ? *end - 1 : *end;
    if (*first > 0xFFFF || last > 0xFFFF || *end == 0 || last < *first) {
      Problem("Block " + Quoted(name) + " hat keinen Bereich von-bis");
      return;
    }
    const std::string type = Upper(words[at + 3]);
    BlockKind kind = BlockKind::Code;
    if (type == "CODE") {
      kind = BlockKind::Code;
    } else if (type == "BYTEDATA") {
      kind = BlockKind::Data;
    } else if (type == "WORDDATA" || type == "POINTERS") {
      // Pointers share the kind of word data, so the difference is gone when the steering is
      // written again.
      kind = BlockKind::Words;
    } else {
      Problem("Blocktyp " + Quoted(words[at + 3]) + " ist unbekannt");
      return;
    }
    // The block is marked before its label is tried, so a label already taken elsewhere is
    // reported but the block stays.
    MarkBlock(reading.steering, kind, static_cast<std::uint16_t>(*first), static_cast<std::uint16_t>(last));
    // z80dasm names a block's first byte NAME_start, unless told not to.
    if (!startUnlabeled) {
      // When the name with _start is no valid symbol, for instance because it has become too long,
      // the block simply gets no label and no reason is added.
      const std::string label = std::string(name) + "_start";
      if (IsUserSymbol(label)) Label(static_cast<std::uint16_t>(*first), label);
    }
  }

  // The first word decides what the line means. The colon that marks a z80dasm line is part of
  // that word, so a block called "code:" is not mistaken for the directive code. Empty lines and
  // lines with nothing but a remark after ";" are passed over.
  void Read(std::string_view line) {
    // Without a semicolon find gives npos, and substr then takes the whole line.
    const std::size_t semicolon = line.find(';');
    const std::vector<std::string_view> words = Words(line.substr(0, semicolon));
    if (words.empty()) return;
    const std::string directive = Upper(words[0]);
    if (const BlockDirective* block = BlockDirectiveNamed(directive)) {
      if (!Count(words[0], words, 2)) return;
      const std::optional<Range> range = AddressRange(words[1]);
      if (!range) return;
      MarkBlock(reading.steering, block->kind, range->first, range->last);
    } else if (directive == "ENTRY") {
      if (!Count(words[0], words, 2)) return;
      if (const std::optional<std::uint16_t> address = Address(words[1])) AddEntry(reading.steering, *address);
    } else if (directive == "LABEL") {
      if (!Count(words[0], words, 3)) return;
      if (const std::optional<std::uint16_t> address = Address(words[1])) Label(*address, words[2]);
    } else if (directive == "COMMENT") {
      // The text is the rest of the line, a ";" in it included.
      const std::vector<std::string_view> all = Words(line);
      // "comment 2000" without a text is refused here and does not reach CommentAddress, where an
      // empty text would remove the comment.
      if (all.size() < 3) {
        Problem("zu wenig Angaben f\374r " + Quoted(words[0]));
        return;
      }
      const std::optional<std::uint16_t> address = Address(all[1]);
      if (!address) return;
      // all holds views into line, so the distance between the two pointers is the offset of the
      // third word. Cutting the line there, instead of joining the words, keeps the spacing inside
      // the text.
      const std::size_t textStart = static_cast<std::size_t>(all[2].data() - line.data());
      CommentAddress(reading.steering, *address, Utf8ToCp1252(Trimmed(line.substr(textStart))));
    } else if (directive == "RUNS-AT") {
      if (!Count(words[0], words, 3)) return;
      const std::optional<std::uint16_t> runAt = Address(words[1]);
      if (!runAt) return;
      const std::optional<Range> range = AddressRange(words[2]);
      if (!range) return;
      // Every address names one byte at most: blocks share no byte, nor an address they run at.
      const auto length = static_cast<std::uint32_t>(range->last - range->first);
      for (const MovedBlock& other : reading.steering.moved) {
        // Like length, this is the offset of the last byte and not the number of bytes: FF for
        // 2000-20FF. The comparisons below therefore use <=.
        const auto otherLength = static_cast<std::uint32_t>(other.last - other.first);
        const std::string otherRange = FormatHex4(other.first) + '-' + FormatHex4(other.last);
        if (range->first <= other.last && other.first <= range->last) {
          Problem("Bereich " + FormatHex4(range->first) + '-' + FormatHex4(range->last) +
                  " \374berschneidet den Block " + otherRange);
          return;
        }
        // The differences are cut to 16 bits, so a block running past FFFF goes on at 0000. With
        // 256 bytes at 4000, length is FF: another block at 40FF is FF away and clashes, one at
        // 4100 is 100 away and passes this half. The other half asks whether the new block starts
        // inside the older one.
        if (static_cast<std::uint16_t>(other.runAt - *runAt) <= length ||
            static_cast<std::uint16_t>(*runAt - other.runAt) <= otherLength) {
          Problem("Block l\344uft ab " + FormatHex4(*runAt) + ", wo schon der Block " + otherRange + " l\344uft");
          return;
        }
      }
      // Reached only when no earlier block clashes, so for runs-at the first line wins, whereas a
      // later code or data line paints over an earlier one.
      reading.steering.moved.push_back({*runAt, range->first, range->last});
    } else if (directive == "INCLUDE") {
      Problem("include wird nicht gelesen");
    } else if (words[0].size() > 1 && words[0].back() == ':') {
      const std::string_view name = words[0].substr(0, words[0].size() - 1);
      if (words.size() >= 2 && Upper(words[1]) == "EQU") {
        Z80dasmSymbol(name, words);
      } else {
        Z80dasmBlock(name, words);
      }
    } else {
      Problem("unbekannte Anweisung " + Quoted(words[0]));
    }
  }
};

// address and order are the sort keys in SteeringText; text is the finished line.
struct Directive {
  std::uint16_t address;
  DirectiveOrder order;
  std::string text;  // UTF-8, without its line end
};

// The text of a comment as one line of the file: control bytes become blanks.
std::string CommentLine(std::string_view text) {
  std::string line;
  // A line feed left in the text would end the directive, and the rest would be read back as a
  // line of its own. The cast keeps bytes from 80h up, negative where char is signed, from
  // counting as control bytes.
  for (const char c : text) line += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
  return Cp1252ToUtf8(Trimmed(line));
}

}  // namespace

bool IsUserSymbol(std::string_view name) {
  if (name.empty() || name.size() > kLongestUserName) return false;
  const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_'; };
  if (!letter(name[0])) return false;
  for (const char c : name) {
    if (!letter(c) && std::isdigit(static_cast<unsigned char>(c)) == 0) return false;
  }
  const std::string upper = Upper(name);
  // L with four hex digits is refused in either case: L2000 is out and so is Ladde, while L200 and
  // Label are allowed.
  if (upper.size() == 5 && upper[0] == 'L' && std::all_of(upper.begin() + 1, upper.end(), IsHex)) return false;
  // The table is in upper case, so the name is looked up that way and hl is refused like HL.
  return std::find(std::begin(kReservedWords), std::end(kReservedWords), upper) == std::end(kReservedWords);
}

bool SameUserSymbol(std::string_view a, std::string_view b) { return Upper(a) == Upper(b); }

SteeringReading ParseSteering(std::string_view text) {
  SteeringReading reading;
  // These three bytes are the UTF-8 byte order mark; left in place they would stick to the first
  // word and make it unknown.
  if (text.starts_with("\357\273\277")) text.remove_prefix(3);
  std::map<std::string, std::uint16_t> names;
  std::size_t number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // The last line may lack its line feed. npos needs its own case, since npos + 1 is 0: nothing
    // would be removed and the loop would not end.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Blank lines are counted too, so the number in a reason is the line's place in the file,
    // beginning with 1.
    LineReader{reading, ++number, names}.Read(Trimmed(line));
  }
  // runs-at blocks are added without a Normalise of their own, so this call is what sorts them.
  Normalise(reading.steering);
  return reading;
}

std::string SteeringText(const UserSteering& steering) {
  std::vector<Directive> directives;
  for (const UserBlock& block : steering.blocks) {
    const BlockDirective& directive = BlockDirectiveOf(block.kind);
    directives.push_back({block.first, directive.order,
                          std::string(directive.word) + ' ' + FormatHex4(block.first) + '-' + FormatHex4(block.last)});
  }
  for (const MovedBlock& moved : steering.moved) {
    directives.push_back(
        {moved.first, DirectiveOrder::RunsAt,
         "runs-at " + FormatHex4(moved.runAt) + ' ' + FormatHex4(moved.first) + '-' + FormatHex4(moved.last)});
  }
  for (const std::uint16_t entry : steering.entries) {
    directives.push_back({entry, DirectiveOrder::Entry, "entry " + FormatHex4(entry)});
  }
  for (const UserLabel& label : steering.labels) {
    directives.push_back(
        {label.address, DirectiveOrder::Label, "label " + FormatHex4(label.address) + ' ' + label.name});
  }
  for (const UserComment& comment : steering.comments) {
    directives.push_back({comment.address, DirectiveOrder::Comment,
                          "comment " + FormatHex4(comment.address) + ' ' + CommentLine(comment.text)});
  }
  // Within one address DirectiveOrder decides, which puts a block before its label and the label
  // before its comment.
  std::stable_sort(directives.begin(), directives.end(), [](const Directive& a, const Directive& b) {
    return a.address != b.address ? a.address < b.address : a.order < b.order;
  });
  std::string text;
  for (const Directive& directive : directives) text += directive.text + '\n';
  return text;
}

// The heading is written even for an empty list, so testing for problems is left to the caller.
// The lines are separated by CR LF, with none after the last.
std::string SteeringProblemsText(std::string_view fileName, const std::vector<SteeringProblem>& problems) {
  std::string text = "Steuerdatei ";
  text += fileName;
  text += ", diese Zeilen gelten nicht:";
  for (const SteeringProblem& problem : problems) {
    text += "\r\nZeile " + std::to_string(problem.line) + ": " + problem.reason;
  }
  return text;
}

// The new block goes to the end of the list, which lets it win over older ones in Normalise. first
// must not lie behind last, because the two become an iterator range there.
void MarkBlock(UserSteering& steering, BlockKind kind, std::uint16_t first, std::uint16_t last) {
  steering.blocks.push_back({kind, first, last});
  Normalise(steering);
}

void NameAddress(UserSteering& steering, std::uint16_t address, std::string name) {
  // The old label goes first, so an empty name removes the label of the address and any other name
  // replaces it. The name is not checked here; LineReader::Label does that before it calls.
  std::erase_if(steering.labels, [address](const UserLabel& label) { return label.address == address; });
  if (!name.empty()) steering.labels.push_back({address, std::move(name)});
  Normalise(steering);
}

void CommentAddress(UserSteering& steering, std::uint16_t address, std::string text) {
  // As with labels, an empty text removes the comment.
  std::erase_if(steering.comments, [address](const UserComment& comment) { return comment.address == address; });
  if (!text.empty()) steering.comments.push_back({address, std::move(text)});
  Normalise(steering);
}

void AddEntry(UserSteering& steering, std::uint16_t address) {
  steering.entries.push_back(address);
  Normalise(steering);
}

void Normalise(UserSteering& steering) {
  // Later blocks paint over earlier ones, byte by byte; the runs that are left are the blocks.
  if (!steering.blocks.empty()) {
    // One byte for each of the 65536 addresses, with 0 for an unmarked one; a block whose kind had
    // the value 0 would be lost here.
    std::vector<std::uint8_t> kinds(0x10000, 0);
    for (const UserBlock& block : steering.blocks) {
      // last belongs to the block, so the fill ends one further. The sum is made on the iterator
      // and does not wrap for FFFF.
      std::fill(kinds.begin() + block.first, kinds.begin() + block.last + 1, static_cast<std::uint8_t>(block.kind));
    }
    // The list is rebuilt from the painted bytes: code 2000-20FF followed by data 2040-204F comes
    // out as code 2000-203F, data 2040-204F and code 2050-20FF. Touching blocks of one kind become
    // one.
    steering.blocks.clear();
    // at has 32 bits because a 16-bit counter could not reach 65536, and the loop would not end.
    for (std::uint32_t at = 0; at < kinds.size();) {
      const std::uint8_t kind = kinds[at];
      std::uint32_t end = at + 1;
      while (end < kinds.size() && kinds[end] == kind) ++end;
      if (kind != 0) {
        steering.blocks.push_back(
            {static_cast<BlockKind>(kind), static_cast<std::uint16_t>(at), static_cast<std::uint16_t>(end - 1)});
      }
      at = end;
    }
  }
  // Sorted first, since unique drops only equal neighbours.
  std::sort(steering.entries.begin(), steering.entries.end());
  steering.entries.erase(std::unique(steering.entries.begin(), steering.entries.end()), steering.entries.end());
  // One name and one comment an address: the last one said.
  const auto lastPerAddress = [](auto& items) {
    // The sort has to be stable: items of one address keep the order they were given in, so the
    // one that overwrites the others below is the latest.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.address < b.address; });
    std::vector<std::decay_t<decltype(items.front())>> kept;
    for (auto& item : items) {
      if (!kept.empty() && kept.back().address == item.address) {
        kept.back() = std::move(item);
      } else {
        kept.push_back(std::move(item));
      }
    }
    items = std::move(kept);
  };
  lastPerAddress(steering.labels);
  lastPerAddress(steering.comments);
  // Overlaps are not looked for here; the runs-at case in Read refuses them before a block is
  // added.
  std::stable_sort(steering.moved.begin(), steering.moved.end(),
                   [](const MovedBlock& a, const MovedBlock& b) { return a.first < b.first; });
}

}  // namespace quarnel
