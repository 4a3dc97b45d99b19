/*
 * Maps a fault code to the Chinese text shown to the user, through one switch over string literals
 * that keeps no state.
 */
#include "dictionary/dictionary_fault.h"

namespace tovrin::dictionary {

std::string FaultText(DictionaryFault fault) {
  // There is no default branch, so a compiler that warns about unhandled enumerators can point at
  // one added without a text.
  switch (fault) {
    // The absence of a fault gives an empty string, not a message.
    case DictionaryFault::None: return {};
    case DictionaryFault::UnreadableFile: return "文件无法读取";
    case DictionaryFault::NotAnInfoFile: return "不是 StarDict 词典信息文件";
    case DictionaryFault::UnknownVersion: return "不支持的 StarDict 版本";
    case DictionaryFault::MissingField: return "词典信息文件缺少必需的项";
    case DictionaryFault::BadOffsetBits: return "索引偏移位数错误";
    case DictionaryFault::MissingIndex: return "缺少索引文件";
    case DictionaryFault::IndexSizeMismatch: return "索引文件大小与信息文件不符";
    case DictionaryFault::TruncatedIndex: return "索引文件不完整";
    case DictionaryFault::WordCountMismatch: return "索引词条数与信息文件不符";
    case DictionaryFault::UnsortedIndex: return "索引未按顺序排列";
    case DictionaryFault::MissingData: return "缺少词典数据文件";
    case DictionaryFault::DataNotInflatable: return "压缩文件无法解压";
    case DictionaryFault::DataTooLarge: return "压缩文件不支持随机读取且过大";
    case DictionaryFault::IndexPastData: return "索引指向数据文件之外";
    case DictionaryFault::BadSynonyms: return "同义词文件损坏，已忽略";
    case DictionaryFault::EntryUnreadable: return "词条数据损坏";
    case DictionaryFault::NotInstalled: return "未安装";
  }
  // Reached only by a value outside the enumerators above, such as an integer cast to the enum.
  return "未知错误";
}

}  // namespace tovrin::dictionary
