#pragma once
// The pixel layout of the voice settings dialog as a table, widget-free so it
// can be checked. Positions are client coordinates; right and bottom are
// exclusive.

#include <vector>

namespace tovrin {

struct DialogControlRect {
  int id;
  int left, top, right, bottom;
};

// A group of one track bar: its frame, the bar and the labels under it.
struct TrackBarGroupIds {
  int group;
  int trackBar;
  int leftLabel;    // under the bar's left end
  int middleLabel;  // under its middle; 0 for none
  int rightLabel;   // under its right end
};

// Appends the bar, the frame and the labels, in that order, for a group whose
// frame begins at `top` in a client area `width` wide. The group is 91 pixels
// high; the next group begins 15 pixels below it.
void AppendTrackBarGroup(std::vector<DialogControlRect>& rows, int width, int top,
                         const TrackBarGroupIds& ids);
inline constexpr int kTrackBarGroupHeight = 91;
inline constexpr int kTrackBarGroupSpacing = 15;

inline constexpr TrackBarGroupIds kRateGroup{1009, 1010, 1011, 1012, 1013};
inline constexpr TrackBarGroupIds kVolumeGroup{1014, 1015, 1016, 0, 1017};

// W x H: the client area; h: the height of the voice list's selection field.
// The rows come in the order the controls are moved.
std::vector<DialogControlRect> VoiceEngineSetLayout(int W, int H, int h);

}  // namespace tovrin
