#pragma once
// The player's own pictures, drawn at the size asked for: the Play and Stop images
// of the Play button, and the program's radio picture for the window and the tray.

#include <QIcon>
#include <QPixmap>

class QColor;

// What a picture is shown on. A picture's dark rim, which sets it off from a light
// button, would melt into a dark one: there the rim is light instead.
enum class Backdrop { Light, Dark };

// The backdrop that colour makes (a button's, a window's).
Backdrop BackdropOf(const QColor& colour);

QPixmap PlayPicture(int size, Backdrop backdrop = Backdrop::Light);
QPixmap StopPicture(int size, Backdrop backdrop = Backdrop::Light);
// The same on every backdrop: a disc that white draws on.
QPixmap RadioPicture(int size, Backdrop backdrop = Backdrop::Light);

// picture at size points and at two, three and four times that many pixels.
QIcon IconOf(QPixmap (*picture)(int size, Backdrop backdrop), int size, Backdrop backdrop = Backdrop::Light);

// The window icon: the radio picture at the sizes desktops ask for.
QIcon ProgramIcon();
