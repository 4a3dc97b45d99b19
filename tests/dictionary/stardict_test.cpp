// The StarDict reader over dictionaries the tests write: every layout the
// format allows, and one dictionary per kind of damage.
#include "dictionary/stardict_dictionary.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "dictionary/stardict_compare.h"
#include "stardict_writer.h"
#include "temp_dir.h"

namespace tovrin::dictionary {
namespace {

using test::DictPacking;
using test::StarDictFiles;
using test::StarDictSpec;
using namespace std::string_literals;

StarDictSpec FruitDictionary() {
  StarDictSpec spec;
  // Listed out of index order on purpose: the writer sorts them to a_b, Apple, apple, banana, run,
  // zebra. Tests that count bytes or spoil a given place rely on that order and on these lengths.
  spec.entries = {{"apple", "苹果"}, {"Apple", "苹果公司"}, {"banana", "香蕉"},
                  {"run", "跑；运行"},  {"zebra", "斑马"},    {"a_b", "下划线"}};
  spec.synonyms = {{"apples", "apple"}, {"bananas", "banana"}};
  return spec;
}

std::vector<std::string> Headwords(const std::vector<StarDictHit>& hits) {
  std::vector<std::string> words;
  for (const StarDictHit& h : hits) words.push_back(h.headword);
  return words;
}

// Cuts `by` bytes off the end. The subtraction is unsigned, so `by` must not exceed the file's
// size.
void Truncate(const std::string& path, uintmax_t by) {
  std::filesystem::resize_file(path, std::filesystem::file_size(path) - by);
}

// ---- Every layout ---------------------------------------------------------------

struct LayoutCase {
  const char* name;
  // Changes the spec before the files are written, so index, data and info file still agree with
  // each other.
  std::function<void(StarDictSpec&)> shape;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// With chunks of 7 bytes the very first entry in the file, a_b with 9 bytes of data, already runs
// from chunk 0 into chunk 1, so a lookup has to join pieces. The chunk of 4096 bytes holds the
// whole data.
const LayoutCase kLayouts[] = {
    {"PlainDictVersion242", [](StarDictSpec&) {}},
    {"DictZipWithEntriesAcrossChunks", [](StarDictSpec& s) { s.packing = DictPacking::DictZip, s.chunkLength = 7; }},
    {"DictZipInOneChunk", [](StarDictSpec& s) { s.packing = DictPacking::DictZip, s.chunkLength = 4096; }},
    {"PlainGzipData", [](StarDictSpec& s) { s.packing = DictPacking::PlainGzip; }},
    {"Version300With64BitOffsets", [](StarDictSpec& s) { s.version = "3.0.0", s.offsetBits = 64; }},
    {"Version300Saying32Bits", [](StarDictSpec& s) { s.version = "3.0.0", s.ifoOffsetBits = "32"; }},
    {"GzippedIndex", [](StarDictSpec& s) { s.gzipIndex = true; }},
    {"FieldsCarryTheirTypes",
     [](StarDictSpec& s) {
       s.sameTypeSequence.clear();
       // Without a common sequence each entry names its own type: the letter m in front, and a NUL
       // to end the text.
       for (auto& e : s.entries) e.data = "m" + e.data + '\0';
     }},
};

class StarDictLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(StarDictLayout, FindsWordsSynonymsAndCaseVariants) {
  test::TempDir dir;
  StarDictSpec spec = FruitDictionary();
  GetParam().shape(spec);
  const StarDictFiles files = test::WriteStarDict(dir.path(), spec);
  CStarDict dict;
  ASSERT_EQ(dict.Open(files.ifo), DictionaryFault::None);
  EXPECT_EQ(dict.name(), "测试词典");
  EXPECT_EQ(dict.synonymsFault(), DictionaryFault::None);

  bool unreadable = false;
  const std::vector<StarDictHit> apple = dict.Lookup("apple", 5, &unreadable);
  // The index holds Apple before apple, so this order shows that an exact match is moved to the
  // front.
  EXPECT_EQ(Headwords(apple), (std::vector<std::string>{"apple", "Apple"})) << "the same case first";
  ASSERT_EQ(apple.size(), 2u);
  EXPECT_EQ(apple[0].text, "苹果");
  EXPECT_EQ(apple[1].text, "苹果公司");
  // No headword is spelled APPLE, so the two variants stay in index order.
  EXPECT_EQ(Headwords(dict.Lookup("APPLE", 5, &unreadable)), (std::vector<std::string>{"Apple", "apple"}));
  // Found through the synonym "apples" without regard to case. A synonym points at one index
  // entry, so Apple is not a hit as well.
  EXPECT_EQ(Headwords(dict.Lookup("Apples", 5, &unreadable)), (std::vector<std::string>{"apple"}));
  EXPECT_EQ(dict.Lookup("zebra", 5, &unreadable).at(0).text, "斑马");
  EXPECT_EQ(dict.Lookup("a_b", 5, &unreadable).at(0).text, "下划线");
  EXPECT_EQ(dict.Lookup("run", 5, &unreadable).at(0).text, "跑；运行");
  EXPECT_TRUE(dict.Lookup("pear", 5, &unreadable).empty());
  EXPECT_TRUE(dict.Lookup("", 5, &unreadable).empty());
  EXPECT_EQ(dict.Lookup("apple", 1, &unreadable).size(), 1u);
  // Neither an unknown word, an empty one nor a limit of 1 counts as unreadable data.
  EXPECT_FALSE(unreadable);
}

INSTANTIATE_TEST_SUITE_P(Layouts, StarDictLayout, testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StarDict, InfoFileWithByteOrderMarkAndCrLfLines) {
  test::TempDir dir;
  const StarDictFiles files = test::WriteStarDict(dir.path(), FruitDictionary());
  std::string ifo = test::ReadFile(files.ifo);
  std::string crlf = "\xEF\xBB\xBF";
  // Doubles each line end to CR LF, leaving the other characters as they are.
  for (const char c : ifo) crlf += c == '\n' ? "\r\n"s : std::string(1, c);
  test::WriteFile(files.ifo, crlf);
  CStarDict dict;
  ASSERT_EQ(dict.Open(files.ifo), DictionaryFault::None);
  // A carriage return left on the value would make this "m\r".
  EXPECT_EQ(dict.info().sameTypeSequence, "m");
  EXPECT_EQ(dict.Lookup("banana", 5, nullptr).at(0).text, "香蕉");
}

// ---- One dictionary per kind of damage --------------------------------------------

struct DamageCase {
  const char* name;
  std::function<void(StarDictSpec&)> shape;
  // Runs on the finished files, so it can make them disagree with what the info file says. Damage
  // that the writer can produce by itself goes into shape instead.
  std::function<void(const StarDictFiles&)> damage;
  DictionaryFault fault;
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// Nothing and AsIs fill the slot that a case does not use, as both functions are called for every
// case.
void Nothing(const StarDictFiles&) {}
void AsIs(StarDictSpec&) {}

// Overwrites bytes of a file in place.
void Overwrite(const std::string& path, size_t at, const std::string& bytes) {
  // As many bytes are replaced as are put in, so within the file's bounds its length stays the
  // same and only the content is wrong.
  std::string content = test::ReadFile(path);
  content.replace(at, bytes.size(), bytes);
  test::WriteFile(path, content);
}

// The compressed bytes of chunk `index` in a dictzip file our writer made.
std::pair<size_t, size_t> ChunkSpan(const std::string& dz, size_t index) {
  // Reads 16 bits, low byte first. The cast to uint8_t keeps a byte above 0x7F from being
  // sign-extended into the result.
  auto little = [&](size_t at) { return size_t(uint8_t(dz[at])) | size_t(uint8_t(dz[at + 1])) << 8; };
  // The extra field's length is at byte 10 and the field itself starts at 12. Past the two-letter
  // mark, the subfield's length, the version and the chunk length, 2 bytes each, the chunk count
  // is at 20 and the table of compressed sizes begins at 22.
  const size_t extraLength = little(10), count = little(12 + 4 + 4);
  // The writer stores no file name in the header, so chunk 0 follows the extra field directly.
  size_t start = 12 + extraLength;
  for (size_t i = 0; i < index && i < count; ++i) start += little(12 + 10 + 2 * i);
  // `index` must be below the chunk count, or this reads past the size table.
  return {start, little(12 + 10 + 2 * index)};
}

// Every compressed byte of the chunk made 0xFF, which no deflate block begins with.
void SpoilChunk(const std::string& dz, size_t index) {
  const auto [start, length] = ChunkSpan(test::ReadFile(dz), index);
  // The length is kept, so the size table and the places of the other chunks still hold.
  Overwrite(dz, start, std::string(length, '\xFF'));
}

// Where one check could hide another, the info file is adjusted too: an index cut to 76 bytes with
// 81 stated is a size mismatch, but with 76 stated it is a truncated index. If a 32-bit index is
// read as 64-bit, a_b's offset 0 and size 9 merge into offset 9, and the next letters "Appl"
// become a huge size, past the data. The trailer case states 127 bytes where the data has 51.
const DamageCase kDamage[] = {
    {"OffsetBitsNeither32Nor64", [](StarDictSpec& s) { s.version = "3.0.0", s.ifoOffsetBits = "48"; }, Nothing,
     DictionaryFault::BadOffsetBits},
    {"SixtyFourBitsInVersion242", [](StarDictSpec& s) { s.offsetBits = 64; }, Nothing, DictionaryFault::BadOffsetBits},
    {"SixtyFourBitsSaidOf32BitIndex", [](StarDictSpec& s) { s.version = "3.0.0", s.ifoOffsetBits = "64"; }, Nothing,
     DictionaryFault::IndexPastData},
    {"IndexCutShort", AsIs, [](const StarDictFiles& f) { Truncate(f.idx, 5); }, DictionaryFault::IndexSizeMismatch},
    // The six entries' index takes 81 bytes.
    {"IndexCutShortWithItsSizeToo", [](StarDictSpec& s) { s.indexFileSize = 81 - 5; },
     [](const StarDictFiles& f) { Truncate(f.idx, 5); }, DictionaryFault::TruncatedIndex},
    {"IndexWordWithoutEnd", [](StarDictSpec& s) { s.indexFileSize = 3000; },
     [](const StarDictFiles& f) { test::WriteFile(f.idx, std::string(3000, 'a')); }, DictionaryFault::TruncatedIndex},
    {"IndexPointsPastTheData", AsIs, [](const StarDictFiles& f) { Truncate(f.dict, 2); },
     DictionaryFault::IndexPastData},
    {"UnsortedIndex",
     [](StarDictSpec& s) {
       // The entries stay as listed, where apple comes before Apple, so the first pair is already
       // in the wrong order. Without synonyms no .syn file is written.
       s.keepOrder = true;
       s.synonyms.clear();
     },
     Nothing, DictionaryFault::UnsortedIndex},
    {"HugeWordCount", [](StarDictSpec& s) { s.wordCount = 4000000000u; }, Nothing, DictionaryFault::WordCountMismatch},
    {"WordCountTooSmall", [](StarDictSpec& s) { s.wordCount = 2; }, Nothing, DictionaryFault::WordCountMismatch},
    {"WordCountTooLarge", [](StarDictSpec& s) { s.wordCount = 7; }, Nothing, DictionaryFault::WordCountMismatch},
    {"DictZipThatDoesNotInflate", [](StarDictSpec& s) { s.packing = DictPacking::DictZip; },
     [](const StarDictFiles& f) { SpoilChunk(f.dict, 0); }, DictionaryFault::DataNotInflatable},
    {"DictZipCutShort", [](StarDictSpec& s) { s.packing = DictPacking::DictZip, s.chunkLength = 8; },
     [](const StarDictFiles& f) { Truncate(f.dict, 20); }, DictionaryFault::DataNotInflatable},
    {"DictZipSizeWrongInTrailer", [](StarDictSpec& s) { s.packing = DictPacking::DictZip; },
     [](const StarDictFiles& f) { Overwrite(f.dict, size_t(std::filesystem::file_size(f.dict)) - 4, "\x7f\0\0\0"s); },
     DictionaryFault::DataNotInflatable},
    {"DzThatIsNoGzip", [](StarDictSpec& s) { s.packing = DictPacking::DictZip; },
     [](const StarDictFiles& f) { test::WriteFile(f.dict, "plain words, not compressed"); },
     DictionaryFault::DataNotInflatable},
    {"PlainGzipCutShort", [](StarDictSpec& s) { s.packing = DictPacking::PlainGzip; },
     [](const StarDictFiles& f) { Truncate(f.dict, 12); }, DictionaryFault::DataNotInflatable},
    {"NotAnInfoFile", AsIs, [](const StarDictFiles& f) { test::WriteFile(f.ifo, "bookname=x\n"); },
     DictionaryFault::NotAnInfoFile},
    {"UnknownVersion", [](StarDictSpec& s) { s.version = "2.4.8"; }, Nothing, DictionaryFault::UnknownVersion},
    {"NoBookName", [](StarDictSpec& s) { s.bookName.clear(); }, Nothing, DictionaryFault::MissingField},
    {"WordCountNotANumber", [](StarDictSpec& s) { s.extraIfoLines = "wordcount=6x\n"; }, Nothing,
     DictionaryFault::MissingField},
    {"MissingIndex", AsIs, [](const StarDictFiles& f) { std::filesystem::remove(f.idx); }, DictionaryFault::MissingIndex},
    {"MissingData", AsIs, [](const StarDictFiles& f) { std::filesystem::remove(f.dict); }, DictionaryFault::MissingData},
    {"IndexIsAFolder", AsIs,
     [](const StarDictFiles& f) {
       // Something still exists at the path, so it is not enough for Open to check that the path
       // is there.
       std::filesystem::remove(f.idx);
       std::filesystem::create_directory(f.idx);
     },
     DictionaryFault::MissingIndex},
};

class StarDictDamage : public testing::TestWithParam<DamageCase> {};

TEST_P(StarDictDamage, IsSkippedWithItsReason) {
  test::TempDir dir;
  StarDictSpec spec = FruitDictionary();
  // The order matters: shape works on the spec, the files are written from it, and damage then
  // needs those files.
  GetParam().shape(spec);
  const StarDictFiles files = test::WriteStarDict(dir.path(), spec);
  GetParam().damage(files);
  CStarDict dict;
  EXPECT_EQ(dict.Open(files.ifo), GetParam().fault);
  EXPECT_FALSE(FaultText(GetParam().fault).empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, StarDictDamage, testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StarDict, PlainGzipTooLargeToInflateWholeIsRefused) {
  test::TempDir dir;
  StarDictSpec spec;
  spec.packing = DictPacking::PlainGzip;
  // One byte more than 64 MiB. A run of one letter compresses to a small file, so the refusal has
  // to come from the inflated size and not from the size on disk.
  spec.entries = {{"big", std::string((64u << 20) + 1, 'a')}};
  CStarDict dict;
  EXPECT_EQ(dict.Open(test::WriteStarDict(dir.path(), spec).ifo), DictionaryFault::DataTooLarge);
}

TEST(StarDict, DamagedSynonymsAreLeftOutAndTheRestIsUsed) {
  // The first damage cuts into the last synonym's number. In the second, "apples" and its NUL take
  // bytes 0 to 6, so byte 7 begins its number, which becomes 99 with six entries in the index.
  const std::vector<std::pair<const char*, std::function<void(const StarDictFiles&)>>> damages = {
      {"cut short", [](const StarDictFiles& f) { Truncate(f.syn, 2); }},
      {"pointing past the index", [](const StarDictFiles& f) { Overwrite(f.syn, 7, "\0\0\0\x63"s); }},
  };
  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    test::TempDir dir;
    const StarDictFiles files = test::WriteStarDict(dir.path(), FruitDictionary());
    damage(files);
    CStarDict dict;
    ASSERT_EQ(dict.Open(files.ifo), DictionaryFault::None);
    EXPECT_EQ(dict.synonymsFault(), DictionaryFault::BadSynonyms);
    EXPECT_EQ(dict.Lookup("banana", 5, nullptr).size(), 1u);
    // In the second case the record of "bananas" is intact, yet it is gone too: one bad record
    // drops all the synonyms.
    EXPECT_TRUE(dict.Lookup("bananas", 5, nullptr).empty());
  }
}

TEST(StarDict, ADamagedChunkInTheMiddleLosesOnlyItsEntries) {
  test::TempDir dir;
  StarDictSpec spec;
  spec.packing = DictPacking::DictZip;
  spec.chunkLength = 64;
  // 100 entries of 9 bytes make 900 bytes, or 15 chunks of 64.
  for (int i = 0; i < 100; ++i) {
    char word[8], data[16];
    std::snprintf(word, sizeof word, "w%03d", i);
    std::snprintf(data, sizeof data, "数据%03d", i);  // 9 bytes: entry i starts at byte 9 i
    spec.entries.push_back({word, data});
  }
  const StarDictFiles files = test::WriteStarDict(dir.path(), spec);
  SpoilChunk(files.dict, 2);  // bytes 128 to 191
  CStarDict dict;
  // Open succeeds although chunk 2 cannot be inflated, whereas spoiling chunk 0 in kDamage makes
  // it fail. Damage further in shows at lookup.
  ASSERT_EQ(dict.Open(files.ifo), DictionaryFault::None);
  bool unreadable = false;
  EXPECT_EQ(dict.Lookup("w001", 5, &unreadable).at(0).text, "数据001");
  EXPECT_EQ(dict.Lookup("w099", 5, &unreadable).at(0).text, "数据099");
  EXPECT_FALSE(unreadable);
  // Entry 20 takes bytes 180 to 188, inside the spoilt chunk. The result is empty as for an
  // unknown word, and the flag is what tells the two apart.
  EXPECT_TRUE(dict.Lookup("w020", 5, &unreadable).empty());
  EXPECT_TRUE(unreadable);
}

// ---- Size: read by mapping, never loaded whole --------------------------------

// What the process holds in memory now, in kilobytes.
long ResidentKb() {
  long pages = 0, resident = 0;
  // The first two numbers in statm are the total and the resident size, both in pages.
  std::ifstream("/proc/self/statm") >> pages >> resident;
  // Converts pages to kilobytes: with pages of 4096 bytes, each counts 4.
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct LargeCase {
  const char* name;
  uint64_t hole;
  const char* version;
  int offsetBits;
};

TEST(StarDict, LargeDictionariesAreReadByMappingAndOffsets) {
  // Offsets just past 1 GiB fit in 32 bits. Those past 5 GiB do not, so that case needs 64-bit
  // offsets and with them version 3.0.0.
  const LargeCase cases[] = {{"one gigabyte", uint64_t{1} << 30, "2.4.2", 32},
                             {"past 4 GiB with 64-bit offsets", uint64_t{5} << 30, "3.0.0", 64}};
  for (const LargeCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    StarDictSpec spec = FruitDictionary();
    spec.dataOffsetShift = c.hole;  // a sparse file: the entries sit at its end
    spec.version = c.version;
    spec.offsetBits = c.offsetBits;
    const StarDictFiles files = test::WriteStarDict(dir.path(), spec);
    // Makes sure that the hole counts in the file's size, or the memory check below would prove
    // nothing.
    ASSERT_GT(std::filesystem::file_size(files.dict), c.hole);
    // Taken before Open, so that the difference covers both opening and looking up.
    const long before = ResidentKb();
    CStarDict dict;
    ASSERT_EQ(dict.Open(files.ifo), DictionaryFault::None);
    EXPECT_EQ(dict.Lookup("zebra", 5, nullptr).at(0).text, "斑马");
    // The limit is 64 MiB, a sixteenth of the smaller file, so reading either one whole would
    // exceed it.
    EXPECT_LT(ResidentKb() - before, 64 * 1024) << "kilobytes more in memory";
  }
}

// ---- Comparison and entry types --------------------------------------------------

TEST(StarDictCompare, FoldsAsciiCaseFirstThenComparesBytes) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  };
  // Folding goes to lower case: '_' (0x5F) sorts before 'b' (0x62) but would sort after 'B'
  // (0x42). "B" against "a" gives 1 because folding comes before the byte order. Bytes compare as
  // unsigned, so "中", which starts with 0xE4, follows "a". The result must be exactly -1, 0 or 1.
  const Case cases[] = {{"Apple", "apple", -1}, {"apple", "Apple", 1}, {"apple", "apple", 0},
                        {"Zebra", "apple", 1},  {"a_b", "ab", -1},     {"app", "apple", -1},
                        {"中", "a", 1},         {"B", "a", 1},         {"", "a", -1}};
  for (const Case& c : cases) EXPECT_EQ(StarDictCompare(c.a, c.b), c.order) << c.a << " vs " << c.b;
}

}  // namespace
}  // namespace tovrin::dictionary
