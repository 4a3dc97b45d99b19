#pragma once
// Stands in for the browser: records the addresses the program asks to open.
#include <QList>
#include <QObject>
#include <QUrl>

namespace tovrin::test {

class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  void Catch(const QUrl& url) { urls.append(url); }
};

}  // namespace tovrin::test
