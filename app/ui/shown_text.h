#pragma once
// A server's text as a view shows it: cut with "…" where it is longer than
// anyone reads in a row, so that no text of any length reaches the layout
// whole (a text item lays out its whole text, elided or not, and a name of
// megabytes held the window for minutes). Every row of a RowList passes here.

#include <QString>
#include <QVariant>

inline constexpr qsizetype shownTextLength = 300;

QString shownText(const QString &text);
// Every text in the value cut, in maps and lists at any depth; the value
// itself when nothing needs it (no copy is made then).
QVariant shownTexts(QVariant value);
