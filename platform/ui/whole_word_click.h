// A double-click in a text box selects the run of characters between blanks around the click,
// as the edit boxes the windows were designed for do: a number is one word, its decimal point,
// sign or exponent never split it, so a double-click in a value box selects the whole value
// (with any blank beside it) and what is typed next replaces all of it. Moving the mouse with
// the button still down after that double-click keeps the selection.
#pragma once

class QLineEdit;

// Installs the rule on the box (an event filter the box owns).
void SelectWordsBetweenBlanks(QLineEdit* box);
