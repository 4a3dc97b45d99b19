// Dictionaries damaged at random: bytes changed and files cut anywhere.
// Opening and looking up must end with a fault or an answer, never a crash
// or a hang (the sanitised build of these tests catches reads out of bounds).
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "dictionary/stardict_dictionary.h"
#include "stardict_writer.h"
#include "temp_dir.h"

namespace tovrin::dictionary {
namespace {

test::StarDictSpec SampleDictionary(test::DictPacking packing) {
  test::StarDictSpec spec;
  spec.packing = packing;
  spec.chunkLength = 32;
  spec.sameTypeSequence = "tm";
  for (const char* word : {"apple", "Apple", "banana", "cherry", "date", "elder", "fig", "grape"})
    spec.entries.push_back({word, std::string("/") + word + "/" + '\0' + word + " 的意思"});
  spec.synonyms = {{"apples", "apple"}, {"figs", "fig"}};
  return spec;
}

void Exercise(const std::string& ifo) {
  CStarDict dict;
  if (dict.Open(ifo) != DictionaryFault::None) return;
  bool unreadable = false;
  for (const char* word : {"apple", "APPLES", "fig", "grape", "zzz", ""}) dict.Lookup(word, 10, &unreadable);
}

TEST(StarDictMutation, RandomDamageEndsInAFaultOrAnAnswer) {
  std::mt19937 random(20240611);
  for (const test::DictPacking packing : {test::DictPacking::Plain, test::DictPacking::DictZip}) {
    for (int round = 0; round < 400; ++round) {
      test::TempDir dir;
      test::StarDictSpec spec = SampleDictionary(packing);
      const test::StarDictFiles files = test::WriteStarDict(dir.path(), spec);
      const std::string targets[] = {files.ifo, files.idx, files.dict, files.syn};
      const std::string& target = targets[random() % 4];
      std::string bytes = test::ReadFile(target);
      if (random() % 3 == 0) {
        bytes.resize(bytes.empty() ? 0 : random() % bytes.size());
      } else {
        for (int flips = 1 + int(random() % 4); flips > 0 && !bytes.empty(); --flips)
          bytes[random() % bytes.size()] = char(random());
      }
      test::WriteFile(target, bytes);
      Exercise(files.ifo);
    }
  }
}

}  // namespace
}  // namespace tovrin::dictionary
