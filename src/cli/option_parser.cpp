/*
 * Walks the arguments once from left to right and sorts them into words and option uses.
 * Splitter::Run passes an option to Long or Shorts, which find its table row and hand it to Use.
 * Use takes separate values by advancing the same next_ that Run reads, so the walk resumes behind
 * them. The first error ends it.
 */
#include "cli/option_parser.h"

#include <optional>

namespace tovrin::cli {

namespace {

class Splitter {
 public:
  Splitter(const std::vector<std::string>& args, std::span<const OptionSyntax> table)
      : args_(args), table_(table) {}

  SplitArgs Run() {
    bool onlyWords = false;
    while (result_.error.empty() && next_ < args_.size()) {
      const std::string& arg = args_[next_++];
      if (onlyWords || arg.size() < 2 || arg[0] != '-') result_.words.push_back(arg);
      else if (arg == "--") onlyWords = true;
      else if (arg[1] == '-') Long(arg);
      else Shorts(arg);
    }
    return std::move(result_);
  }

 private:
  std::optional<size_t> Find(std::string_view longName, char shortName) const {
    for (size_t i = 0; i < table_.size(); ++i) {
      const OptionSyntax& o = table_[i];
      // A row without a long or short name must not match a search that leaves that name out;
      // "--=x", whose name is empty, is thus unknown.
      if ((!longName.empty() && o.longName == longName) || (shortName && o.shortName == shortName)) return i;
    }
    return std::nullopt;
  }

  void Long(const std::string& arg) {
    // Only the first "=" separates: "--voice=a=b" gives "a=b", and "--voice=" gives an empty
    // value, which still counts as one.
    const size_t eq = arg.find('=');
    const std::string spelling = arg.substr(0, eq);
    const std::optional<size_t> row = Find(std::string_view(spelling).substr(2), 0);
    if (!row) return Fail("unknown option " + spelling);
    std::optional<std::string> attached;
    if (eq != std::string::npos) attached = arg.substr(eq + 1);
    Use(*row, spelling, attached);
  }

  // "-lh" is -l and -h; "-vslt" is -v with the value "slt".
  void Shorts(const std::string& arg) {
    for (size_t i = 1; i < arg.size() && result_.error.empty(); ++i) {
      const std::string spelling = std::string("-") + arg[i];
      const std::optional<size_t> row = Find({}, arg[i]);
      if (!row) return Fail("unknown option " + spelling);
      if (table_[*row].values == 0) {
        Use(*row, spelling, std::nullopt);
        continue;
      }
      std::optional<std::string> attached;
      if (i + 1 < arg.size()) attached = arg.substr(i + 1);
      // The rest of the argument is the value, whatever its letters, so the bundle ends here.
      return Use(*row, spelling, attached);
    }
  }

  void Use(size_t row, const std::string& spelling, const std::optional<std::string>& attached) {
    const OptionSyntax& syntax = table_[row];
    OptionUse use{row, spelling, {}};
    if (syntax.values == 0 && attached) return Fail(spelling + " takes no value");
    if (attached) use.values.push_back(*attached);
    // An optional value counts only when attached, so the next argument is left alone. With two
    // values, an attached one is the first and the other comes from the next argument.
    const size_t wanted = syntax.valueOptional ? use.values.size() : size_t(syntax.values);
    while (use.values.size() < wanted) {
      if (next_ >= args_.size()) return Fail(spelling + " needs " + (wanted > 1 ? "its values" : "a value"));
      // Taken even when it begins with a dash: "-v --help" makes "--help" the value of -v.
      use.values.push_back(args_[next_++]);
    }
    result_.uses.push_back(std::move(use));
  }

  void Fail(std::string error) { result_.error = std::move(error); }

  const std::vector<std::string>& args_;
  std::span<const OptionSyntax> table_;
  size_t next_ = 0;
  SplitArgs result_;
};

}  // namespace

SplitArgs SplitCommandLine(const std::vector<std::string>& args, std::span<const OptionSyntax> table) {
  return Splitter(args, table).Run();
}

}  // namespace tovrin::cli
