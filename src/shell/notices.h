#pragma once
// The root's notice banner: one at a time, above every screen, made when the first line
// comes and gone when it has slid away.

#include <memory>
#include <string>

namespace pv {

class Clip;
class NoticeBanner;

class Notices {
 public:
  explicit Notices(Clip& root) : root_(root) {}

  // Shows `text` to the player, on top of whatever the root shows now.
  void show(const std::string& text);
  // The banner, while it is made; null before the first line.
  std::shared_ptr<NoticeBanner> banner() const { return banner_.lock(); }

 private:
  Clip& root_;
  std::weak_ptr<NoticeBanner> banner_;
};

}  // namespace pv
