/*
 * Computes the rectangles of the voice settings dialog as rows keyed by control id. Widths follow
 * W, while h pushes down only the controls below the voice list; the later groups have fixed tops.
 * The dialog asks twice: at template size for the page's controls, and at its real size for OK and
 * Cancel alone.
 */
#include "speech/voice_engine_set_layout.h"

namespace tovrin {

void AppendTrackBarGroup(std::vector<DialogControlRect>& rows, int width, int top,
                         const TrackBarGroupIds& ids) {
  const int labelTop = top + 68;
  const int labelBottom = top + 90;
  // The bar runs from 40 to width - 50, so at width 800 this is 40 + 355 = 395.
  const int middle = 40 + (width - 90) / 2;  // the bar's middle
  rows.push_back({ids.trackBar, 40, top + 25, width - 50, top + 63});
  rows.push_back({ids.group, 25, top, width - 18, top + kTrackBarGroupHeight});
  rows.push_back({ids.leftLabel, 46, labelTop, 62, labelBottom});
  // An id of 0 adds no row, so the volume group yields four rows, not five.
  if (ids.middleLabel) rows.push_back({ids.middleLabel, middle - 16, labelTop, middle + 16, labelBottom});
  rows.push_back({ids.rightLabel, width - 72, labelTop, width - 56, labelBottom});
}

std::vector<DialogControlRect> VoiceEngineSetLayout(int W, int H, int h) {
  // The frame's bottom stays at 270 whatever h is, so the buttons ending at 229 + h fit only while
  // h is at most 41.
  std::vector<DialogControlRect> rows = {
      {1006, 40, 50, W - 50, 50 + h},
      {1007, 40, 60 + h, W - 50, 82 + h},
      {1008, W - 129, 90 + h, W - 51, 118 + h},
      {1028, 40, 121 + h, W - 50, 201 + h},
      {1029, W - 149, 201 + h, W - 51, 229 + h},
      {1030, W - 255, 201 + h, W - 155, 229 + h},
      {1005, 25, 10, W - 18, 270},
  };
  const int rateTop = 285;
  AppendTrackBarGroup(rows, W, rateTop, kRateGroup);
  // Starts at 285 + 91 + 15 = 391 and ends at 482, five pixels above the switch at 487.
  AppendTrackBarGroup(rows, W, rateTop + kTrackBarGroupHeight + kTrackBarGroupSpacing, kVolumeGroup);
  rows.push_back({1018, 25, 487, W - 340, 509});
  rows.push_back({1019, 25, 512, W - 2, 534});
  // What the sentence colour covers, beside the sentence colour's switch.
  rows.push_back({1032, W - 330, 488, W - 266, 508});
  rows.push_back({1033, W - 266, 486, W - 50, 510});
  // The shadowing practice: two rows in a frame above OK and Cancel.
  rows.push_back({1020, 25, 538, W - 18, 612});
  rows.push_back({1021, 40, 556, 104, 578});
  rows.push_back({1022, 104, 555, 164, 579});
  rows.push_back({1023, 190, 556, 254, 578});
  rows.push_back({1024, 254, 555, 334, 579});
  rows.push_back({1025, 340, 556, W - 50, 578});
  // Its modes: wait after each sentence, a rate per reading, dictation.
  rows.push_back({1041, 40, 585, 130, 607});
  rows.push_back({1042, 150, 585, 214, 607});
  rows.push_back({1043, 214, 584, 334, 608});
  rows.push_back({1044, 360, 585, 460, 607});
  // Only these two rows use H.
  rows.push_back({1, W - 200, H - 35, W - 130, H - 10});
  rows.push_back({2, W - 124, H - 35, W - 54, H - 10});
  return rows;
}

}  // namespace tovrin
