#pragma once
// The root clip above an object, however deep it sits (a screen's button, a room object
// inside a panel): the one way the layers above find the root.

namespace pv {

class AdMobExample;
class DisplayObject;

// The nearest ancestor of `object` (itself included) that is the root clip; null when it
// is not inside one.
AdMobExample* rootOf(DisplayObject* object);

}  // namespace pv
