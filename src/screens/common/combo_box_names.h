#pragma once

// On Linux a combo box tells assistive technology its current text as its name, so a
// screen reader announces "Invitation Envelope" where it should say "What to print".
// Once installed (before the first window is shown), every combo box is announced by its
// accessible name (or the text of the label that is its buddy), its current text as its
// value. Installing twice does nothing more.
void installComboBoxNames();
