#pragma once

namespace dovra {

// A hook for the tests that start the program as a process; it does nothing unless the environment
// variable DOVRA_TEST_HOOK is set. Then the program writes a line "shown <window>" or "hidden <window>"
// on its standard output each time one of its top-level windows or menus shows or hides (<window> is the
// window's object name) and a line "closing <window>" each time a close reaches its native window (the
// desktop's close box, the hook's own, a close from the program), runs its modal windows as on a desktop even
// on the offscreen platform (a file or folder choice is cancelled unless a choose command came first), and
// takes commands on its standard input, one a line:
//   choose <path>                      the next file or folder choice answers the path
//   pause <line>                       the program stops as it next writes the line ("hidden Login"), in
//                                      the middle of what it does, until a line "go" comes
//   click <window> <control>           presses the button
//   press <window> <control>           clicks the left mouse button in the middle of the control
//   doubleclick <window> <control>     double-clicks it there (a toolbar, to customise it)
//   menu <window> <control>            clicks the right mouse button there (on a list: on its current row)
//   row <window> <view> <n>            makes the list's row n (from 0) the current and selected one
//   set <window> <control> <text>      puts the text (the rest of the line) into the box or text area
//   check <window> <control> 0|1       unticks or ticks the box or option
//   trigger <window> <action>           runs the menu or toolbar command of that object name
//   close <window>                     closes the window (or menu) from outside, as a timer would
//   closebox <window>                  closes the window by its close box, as the window manager does
//   read <window> <control>            answers "read <window> <control> <text>": a message as the program
//                                      holds it, a label's, a text box's (a password's as its dots) or a
//                                      button's text, else "visible" or "hidden"
//   state <window> <control>           answers "state <window> <control> enabled|disabled", followed for a
//                                      tick box or option by " ticked" or " unticked"
//   where <window> <control>           answers "where <window> <control> <x> <y> <width> <height>", where the
//                                      control is on the screen
//   where <window> <view> <key>        answers "where <window> <view> <key> <x> <y> <width> <height>", where
//                                      the list's row of that key (the code it carries, else its text) is
//   rows <window> <view>               answers "rows <window> <view> <key> <key> ...", the list's rows
//                                      in their order
//   tip <window> <control>             answers "tip <window> <control> <tooltip>" while the control can
//                                      be seen (a picture that names what it stands for)
//   down <window> <control>            answers "down <window> <control> yes" while a press of the pointer
//                                      holds the button down, else "... no"
//   window <window>                    answers "window <window> <id>", the X id (0x...) of the window on a
//                                      desktop, for the tests that read the window manager
// <window> is a shown top-level window's object name, <control> the object name of a control inside it.
// A command that finds no such control (or, for close, no such window) writes "missing <window> <control>"
// (followed by the key for a list's row).
void installTestHook();

} // namespace dovra
