#pragma once
// What a store told the player on screen, in order, for the tests to compare.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/save_notices.h"

namespace pv::testing {

struct ToldNotices : SaveNotices {
  void notice(SaveNotice kind, const std::string& text) override {
    kinds.push_back(kind);
    EXPECT_EQ(text, saveNoticeText(kind));
  }
  std::vector<SaveNotice> kinds;
};

}  // namespace pv::testing
