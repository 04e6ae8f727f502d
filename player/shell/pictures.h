#pragma once
// The player's own pictures, drawn at the size asked for: the Play and Stop images
// of the Play button, and the program's radio picture for the window and the tray.

#include <QIcon>
#include <QPixmap>

QPixmap PlayPicture(int size);
QPixmap StopPicture(int size);
QPixmap RadioPicture(int size);

// picture at size points and at two, three and four times that many pixels.
QIcon IconOf(QPixmap (*picture)(int size), int size);

// The window icon: the radio picture at the sizes desktops ask for.
QIcon ProgramIcon();
