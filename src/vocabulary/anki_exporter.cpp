// CAnkiExporter: the lookups, the renders with their progress, the CSV.
#include "vocabulary/anki_exporter.h"

#include <QFileDialog>
#include <filesystem>
#include <memory>

#include "controls/notice_box.h"
#include "controls/polled_progress.h"
#include "core/text_codec.h"
#include "dictionary/anki_export.h"
#include "speech/audio_file_render.h"
#include "speech/text2speech.h"
#include "tovrin/user_files.h"
#include "vocabulary/card_lookup.h"

namespace tovrin {
namespace {

namespace fs = std::filesystem;

// Turns notebook entries into a deck file plus a folder of MP3s, in small steps driven by a
// polling dialog so the window stays responsive. ExportRun::Step looks up one entry per call, then
// builds the export text and media list once, then starts or polls one render at a time. Export
// sets this up on a copied voice and writes the text after the run has ended without an error. The
// run refers to the entries and the voice without owning them, so both must outlive it.
constexpr double kLookupShare = 0.1;  // of the bar, before the renders
constexpr int kPollMs = 20;

// The size is compared first because the subtraction is unsigned and would wrap for a text shorter
// than the ending. Case counts: "words.TSV" does not end with ".tsv" here.
bool EndsWith(const std::string& text, const char* end) {
  const std::string e = end;
  return text.size() >= e.size() && text.compare(text.size() - e.size(), e.size(), e) == 0;
}

// The work of one export, a step at a time from the progress dialog's timer.
class ExportRun {
 public:
  ExportRun(const std::vector<VocabularyEntry>& entries, speech::SpVoice& voice, dictionary::LookupOptions options,
            std::string folder, dictionary::AnkiSeparator separator)
      : entries_(entries),
        voice_(voice),
        lookup_(std::move(options)),
        folder_(std::move(folder)),
        separator_(separator) {}

  // One step; false once everything is done or has failed.
  bool Step() {
    // A failure is sticky: later calls return at once and leave the first message for Export to
    // report.
    if (!error_.empty()) return false;
    if (looked_ < entries_.size()) return LookUpNext();
    // MakeExport reports failure through error_ alone, so the next line tests it before any render
    // starts in a folder that could not be made.
    if (!exported_) MakeExport();
    return error_.empty() && RenderStep();
  }
  double Progress() const {
    // With 50 of 200 entries looked up, the bar stands at 0.1 * 0.25 = 0.025. No entries count as
    // finished lookups, which avoids dividing by zero.
    const double lookups = entries_.empty() ? 1 : double(looked_) / double(entries_.size());
    if (!exported_) return kLookupShare * lookups;
    // The render under way adds its own fraction: 3 files done, half of a fourth and 10 in all
    // give 0.1 + 0.9 * 0.35 = 0.415.
    const double current = render_ ? render_->Progress() : 0;
    const double renders =
        exported_->media.empty() ? 1 : (double(rendered_) + current) / double(exported_->media.size());
    return kLookupShare + (1 - kLookupShare) * renders;
  }
  // Stops and finishes a render under way before letting go of it. Files completed by earlier
  // steps stay in the folder, so another export to the same path can skip them.
  void Cancel() {
    if (render_) render_->Cancel(), render_->Finish();
    render_.reset();
  }
  const std::string& error() const { return error_; }
  // Null until the lookups are over. It is set even when the media folder could not be made, so a
  // caller has to check error() as well.
  const dictionary::AnkiExport* exported() const { return exported_ ? &*exported_ : nullptr; }
  size_t rendered() const { return rendered_; }

 private:
  bool LookUpNext() {
    const VocabularyEntry& entry = entries_[looked_++];
    std::vector<std::string> sentences;
    for (const VocabularySentence& s : entry.sentences)
      if (!s.sentence.empty()) sentences.push_back(s.sentence);
    dictionary::WordCard card = CCardLookup::LookUpNow(lookup_, entry.word);
    // A lookup without a result still gives a note: the notebook's own word stands in, and the
    // notebook's base form is used when the lookup brought none and it differs from the word.
    if (card.word.empty()) card.word = entry.word;
    if (card.baseForms.empty() && !entry.baseForm.empty() && entry.baseForm != entry.word)
      card.baseForms.push_back(entry.baseForm);
    notes_.push_back(dictionary::AnkiNoteFromCard(card, std::move(sentences)));
    return true;
  }
  void MakeExport() {
    exported_ = dictionary::MakeAnkiExport(notes_, separator_);
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec || !fs::is_directory(folder_)) error_ = "无法创建音频文件夹 " + folder_ + "：" + ec.message();
  }
  // One call can finish a render, skip files that exist and start the next render. False means
  // either done or failed; error_ tells which.
  bool RenderStep() {
    if (render_) {
      if (render_->Poll()) return true;
      if (!render_->Finish()) {
        error_ = render_->error();
        return false;
      }
      render_.reset();
      ++rendered_;
    }
    // Files already there hold the same text: their names come from it.
    std::error_code ec;
    while (rendered_ < exported_->media.size() && fs::exists(MediaPath(rendered_), ec)) ++rendered_;
    // Tested after the skipping, so when every file is already there the run ends without starting
    // a render.
    if (rendered_ == exported_->media.size()) return false;
    render_ = std::make_unique<CAudioFileRender>(voice_);
    if (!render_->Start(Utf8ToUtf16(exported_->media[rendered_].text), MediaPath(rendered_),
                        speech::AudioFileType::Mp3)) {
      error_ = render_->error();
      render_.reset();
      return false;
    }
    return true;
  }
  std::string MediaPath(size_t i) const { return folder_ + "/" + exported_->media[i].fileName; }

  const std::vector<VocabularyEntry>& entries_;
  speech::SpVoice& voice_;
  dictionary::CWordLookup lookup_;
  std::string folder_;
  dictionary::AnkiSeparator separator_;
  size_t looked_ = 0;
  std::vector<dictionary::AnkiNote> notes_;
  std::optional<dictionary::AnkiExport> exported_;
  std::unique_ptr<CAudioFileRender> render_;
  // Index of the media file to render next or now; files that were skipped count too.
  size_t rendered_ = 0;
  std::string error_;
};

// Runs the export under a progress dialog; false when the user cancelled.
bool RunWithProgress(ExportRun& run, QWidget* owner) {
  // True covers a failed run as well, because Step ends with false in both cases.
  if (RunPolledProgress(QStringLiteral("正在导出生词本…"), QStringLiteral("AnkiExportProgress"), owner,
                        {[&] { return run.Step(); }, [&] { return run.Progress(); }, kPollMs}))
    return true;
  run.Cancel();
  return false;
}

}  // namespace

std::string AnkiMediaFolder(const std::string& exportPath) { return PathWithExtension(exportPath, "media"); }

CAnkiExporter::CAnkiExporter(CText2Speech& speech, std::function<void()> chooseVoice, QWidget* owner,
                             dictionary::LookupOptions options)
    : speech_(speech), chooseVoice_(std::move(chooseVoice)), owner_(owner), options_(std::move(options)) {}

void CAnkiExporter::OnExport(const std::vector<VocabularyEntry>& entries) {
  if (entries.empty()) {
    ShowNotice(owner_, QStringLiteral("生词本是空的，没有可导出的单词"));
    return;
  }
  const QString path = QFileDialog::getSaveFileName(owner_, QStringLiteral("导出生词本"), QStringLiteral("生词本.csv"),
                                                    QStringLiteral("CSV 文件 (*.csv);;TSV 文件 (*.tsv)"), nullptr,
                                                    QFileDialog::DontUseNativeDialog);
  if (path.isEmpty()) return;
  const QString message = Export(entries, path.toStdString());
  if (!message.isEmpty()) ShowNotice(owner_, message);
}

QString CAnkiExporter::Export(const std::vector<VocabularyEntry>& entries, const std::string& path) {
  const auto failed = [&](const std::string& detail) {
    return QStringLiteral("导出失败：") + QString::fromStdString(path) + QStringLiteral("\n\n详细信息：") +
           QString::fromStdString(detail);
  };
  // The choice comes before the copy below, so that the export speaks with the voice just chosen.
  if (chooseVoice_) chooseVoice_();
  std::unique_ptr<speech::SpVoice> voice;
  const speech::HRESULT hr = speech_.voice ? CreateVoiceLike(*speech_.voice, &voice) : speech::E_FAIL;
  if (speech::Failed(hr)) return failed(speech::ResultMessage(hr));
  const std::string folder = AnkiMediaFolder(path);
  const bool tabs = EndsWith(path, ".tsv") || EndsWith(path, ".txt");
  // Declared after the voice, so it is destroyed first and its render cannot outlast the voice it
  // refers to.
  ExportRun run(entries, *voice, options_, folder,
                tabs ? dictionary::AnkiSeparator::Tab : dictionary::AnkiSeparator::Comma);
  // The empty string tells OnExport that the user cancelled, and it then shows no notice.
  if (!RunWithProgress(run, owner_)) return QString();
  if (!run.error().empty() || !run.exported()) return failed(run.error());
  const dictionary::AnkiExport& exported = *run.exported();
  std::string reason;
  if (!speech::WriteUserFile(path, exported.text, &reason)) return failed(reason);
  return QStringLiteral(
             "已导出 %1 个单词：%2\n音频文件（%3 "
             "个）在：%4\n导入前请把音频文件复制到 Anki 的 "
             "collection.media 文件夹。")
      .arg(entries.size())
      .arg(QString::fromStdString(path))
      .arg(exported.media.size())
      .arg(QString::fromStdString(folder));
}

}  // namespace tovrin
