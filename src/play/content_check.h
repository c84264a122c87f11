#pragma once
// Checks of the play screen's content that the tap router relies on: every navigation
// name leads to a frame label that exists, no name looks like a room the router refuses
// ("pg13"), and no frame shows the same navigation name twice; the inventory panel
// holds its 48 boxes, 53 icons and scroll buttons, and the fly-in copy shows every item
// on its own frame; the inspect window has its views, its credits frame and its paper
// assembly; the hint card's note has its level marks. A fault throws ContentError
// "file:line: what".

namespace pv {

class Library;
void checkPlayContent(const Library& library);

}  // namespace pv
