#pragma once
// Why a station could not be played, in plain words: the audio library's error code
// alone says "2" for a server that refused the connection, one whose name is unknown
// and one that answered "404 Not Found" alike; the server's status line, when one
// came, tells them apart.

#include <QString>

// serverStatus: the status line of the server's answer to this connection ("HTTP/1.1
// 404 Not Found", "ICY 401 Service Unavailable"), or empty when none came. Empty for a
// code that has no plainer words than the box's.
QString PlainFailureReason(int code, const QString& serverStatus);
