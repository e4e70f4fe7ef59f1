// Лунокрай — menu mnemonics that work under either keyboard layout.
//
// The menus' mnemonics are letters of the interface's language: «&Файл» opens
// with Alt+Ф, «В&ыход» is chosen with Ы. Qt matches a mnemonic by the text a
// key types, so while a Latin layout is active the key that bears Ф types A
// and the Russian mnemonics cannot be reached (and, in the English
// interface, those of an open menu cannot be reached under a Cyrillic
// layout). A Russian user often works with the Latin layout active, and a
// desktop offers no way round it; so the window does it, as other programs
// with Cyrillic mnemonics do: a key press that no shortcut took and whose
// letter is no mnemonic where it is pressed counts as the letter on the same
// key of the other layout (ЙЦУКЕН and QWERTY). Alt+A then opens «Файл»,
// Alt+C «Справка», and in an open menu S chooses «Выход». Where the typed
// letter is itself a mnemonic it keeps its own meaning, so no key changes
// what it did before.
#pragma once

#include <QChar>
#include <QString>

class QMenuBar;

namespace lunokrai {

// The letter on the same key of the other layout, upper case: 'A' for 'ф',
// 'Ф' for 'a'; a null QChar for a character on no such key. Cannot fail.
QChar OtherLayoutLetter(QChar letter);

// The mnemonic letter of a menu text, upper case ('Ф' for "&Файл", 'Ы' for
// "В&ыход"; "&&" is a plain "&"); a null QChar where there is none.
QChar MnemonicOf(const QString& text);

// Makes the menu bar's mnemonics and those of its menus work under both
// layouts in the bar's window. The filter lives as long as the bar.
void KeepMnemonicsAcrossLayouts(QMenuBar* menuBar);

}  // namespace lunokrai
