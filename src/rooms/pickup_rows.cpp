// The pick-up clip classes and the item each one gives.

#include "rooms/pickup.h"

namespace pv {

// Builds the table once, on the first call, and hands every caller the same rows. The factories
// made by roomClassOf() and the Pickup objects hold references into it, so it must be static and
// stay unchanged. Start-up demands items 1 to 53 once each, though not in order, and the registry
// refuses a repeated class name. The first row, for example, ties Symbol126_212 to flag t1 and
// clickFunction(1).
const std::vector<PickupRow>& pickupRows() {
  static const std::vector<PickupRow> rows = {
      {"Symbol126_212", 1},  {"Symbol123_226", 2},  {"Symbol145_281", 3},  {"Symbol121_188", 4},
      {"Symbol113_139", 5},  {"Symbol115_134", 6},  {"Symbol120_187", 7},  {"Symbol137_260", 8},
      {"Symbol155_11", 9},   {"Symbol148_286", 10}, {"Symbol141_232", 11}, {"Symbol108_57", 12},
      {"Symbol134_242", 13}, {"Symbol156_16", 14},  {"Symbol114_141", 15}, {"Symbol136_258", 16},
      {"Symbol152_295", 17}, {"Symbol122_170", 18}, {"Symbol119_168", 19}, {"Symbol147_273", 20},
      {"Symbol111_145", 21}, {"Symbol107_54", 22},  {"Symbol133_241", 23}, {"Symbol143_276", 24},
      {"Symbol158_29", 25},  {"Symbol117_164", 26}, {"Symbol125_209", 27}, {"Symbol139_253", 28},
      {"Symbol2_63", 29},    {"Symbol129_218", 30}, {"Symbol109_59", 31},  {"Symbol131_245", 32},
      {"Symbol116_162", 33}, {"Symbol135_257", 34}, {"Symbol150_268", 35}, {"Symbol146_283", 36},
      {"Symbol140_251", 37}, {"Symbol112_147", 38}, {"Symbol130_197", 39}, {"Symbol110_154", 40},
      {"Symbol142_289", 41}, {"Symbol106_52", 42},  {"Symbol132_247", 43}, {"Symbol153_296", 44},
      {"Symbol138_261", 45}, {"Symbol124_207", 46}, {"Symbol159_31", 47},  {"Symbol127_216", 48},
      {"Symbol154_25", 49},  {"Symbol144_277", 50}, {"Symbol151_269", 51}, {"Symbol105_48", 52},
      {"Symbol157_36", 53},
  };
  return rows;
}

}  // namespace pv
