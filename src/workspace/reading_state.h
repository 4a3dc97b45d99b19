#pragma once
// The workspace's reading state (readState) as an object the feature
// objects share: the read-aloud command sets it, the others only ask it,
// and each assignment is announced, so that one slot shows the buttons for
// it (ButtonsFor).

#include <QObject>

#include "workspace/read_state.h"

namespace tovrin {

class CReadingState : public QObject {
  Q_OBJECT
 public:
  ReadState value() const { return value_; }
  bool stopped() const { return value_ == Stopped; }
  // Announces the state, also when it does not change.
  void Set(ReadState state);

 signals:
  void changed(ReadState state);

 private:
  ReadState value_ = Stopped;
};

}  // namespace tovrin
