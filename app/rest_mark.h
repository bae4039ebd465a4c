#pragma once
// The class of a remaining score, shown in every score panel.

enum class RestMark { none, finish, bogey };
