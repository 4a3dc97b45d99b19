/*
 * Shows a file's reading progress and reports cancelling. The owner feeds SetShare and listens for
 * cancelled; the button goes through reject, so each way of dismissing the dialog ends in that one
 * signal.
 */
#include "workspace/read_progress_dlg.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>

#include "controls/button_xp.h"

namespace tovrin {

CReadProgressDlg::CReadProgressDlg(const QString& fileName, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      bar(new QProgressBar(this)),
      label_(new QLabel(QStringLiteral("正在读取“%1”…").arg(fileName), this)),
      cancelButton_(new CButtonXP(QStringLiteral("取消"), this)) {
  setObjectName(QStringLiteral("ReadProgress"));
  setWindowTitle(QStringLiteral("提示"));
  setWindowModality(Qt::WindowModal);
  bar->setRange(0, kSteps);
  bar->setValue(0);
  cancelButton_->setObjectName(QStringLiteral("2"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancelButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label_);
  layout->addWidget(bar);
  layout->addLayout(buttons);
  setMinimumWidth(360);
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
  // Esc and the close box reject too.
  connect(this, &QDialog::rejected, this, &CReadProgressDlg::cancelled);
}

// Clamped because QProgressBar ignores values outside its range: 1.2 fills the bar at 1000 instead
// of leaving it where it was. Fractions of a step are cut off, so 0.4567 gives 456.
void CReadProgressDlg::SetShare(double share) { bar->setValue(int(std::clamp(share, 0.0, 1.0) * kSteps)); }

}  // namespace tovrin
