/*
 * quillaudio: the player's audio library.
 *
 * Opens internet radio streams (http:// and https://, Shoutcast/Icecast), decodes
 * them, plays them on an output device and reports what the station sends. The
 * calls, names and numbers are the ones the player uses; everything is plain C.
 *
 * Threads
 * - Every function may be called from any thread unless its comment says
 *   otherwise. No function except BASS_StreamCreateURL waits for the network.
 * - Callbacks (DOWNLOADPROC, SYNCPROC) run on the library's own threads, never
 *   while the library holds a lock, and the library never waits for a callback to
 *   return: a callback may block for as long as it likes, and it may call any
 *   function of this header, including BASS_StreamFree on its own channel.
 * - Once BASS_StreamFree (or BASS_Free of its device) has returned, on whatever
 *   thread, no callback of that stream starts; one that had started runs to its end.
 * - A stream's threads end with the process: at exit the library stops the ones
 *   still running and waits for them (2 s at most; one still inside a DOWNLOADPROC
 *   then is left running).
 * - Error codes are kept per thread: BASS_ErrorGetCode reports the outcome of the
 *   calling thread's last call.
 *
 * Handles are 32-bit numbers, 0 meaning none. A freed handle is dead for good:
 * every call on it fails with BASS_ERROR_HANDLE, and it is reported as stopped.
 */
#ifndef QUILLAUDIO_H
#define QUILLAUDIO_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef uint32_t DWORD;
typedef uint64_t QWORD;
typedef int BOOL;
typedef DWORD HSTREAM;
typedef DWORD HSYNC;
typedef DWORD HFX;
typedef DWORD HPLUGIN;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

/* Versions: the high 16 bits are 0x0204. */
#define BASSVERSION 0x204

/* Error codes (BASS_ErrorGetCode). */
#define BASS_OK 0
#define BASS_ERROR_MEM 1
#define BASS_ERROR_FILEOPEN 2 /* refused, unresolvable, HTTP error, malformed answer, not http(s), unknown plug-in */
#define BASS_ERROR_DRIVER 3   /* the output device could not be opened */
#define BASS_ERROR_HANDLE 5   /* unknown or freed handle */
#define BASS_ERROR_FORMAT 6
#define BASS_ERROR_INIT 8 /* the device addressed is not initialised */
#define BASS_ERROR_START 9
#define BASS_ERROR_SSL 10      /* TLS failure, certificate refused */
#define BASS_ERROR_ALREADY 14  /* device already initialised */
#define BASS_ERROR_CREATE 33   /* a recording's file could not be made (no such folder, not writable) */
#define BASS_ERROR_ILLTYPE 19  /* unknown option, attribute, tag, sync or effect type */
#define BASS_ERROR_ILLPARAM 20 /* a parameter out of range */
#define BASS_ERROR_DEVICE 23   /* no such device */
#define BASS_ERROR_NOPLAY 24
#define BASS_ERROR_NONET 32
#define BASS_ERROR_NOTAVAIL 37 /* the requested data is not available */
#define BASS_ERROR_TIMEOUT 40  /* the server did not answer in time */
#define BASS_ERROR_FILEFORM 41 /* the stream is no audio, or its format's plug-in is not loaded */
#define BASS_ERROR_CODEC 44
#define BASS_ERROR_ENDED 45 /* the channel has ended */
#define BASS_ERROR_PROTOCOL 48
#define BASS_ERROR_DENIED 49
#define BASS_ERROR_WRITE 50 /* a recording's file could not be written on (the disk is full) */
#define BASS_ERROR_UNKNOWN -1

/* Options (BASS_SetConfig, BASS_GetConfig, BASS_SetConfigPtr). */
#define BASS_CONFIG_BUFFER 0   /* decoded audio held ahead, in ms (10..10000, default 500; at least 300 is used) */
#define BASS_CONFIG_FLOATDSP 9 /* accepted; the mix is 16-bit whatever its value */
/* Connect and read time-out in ms (500..60000, default 5000). A PLS/M3U entry with others
   after it gets a third of it (at least 1 s) to connect and start sending. */
#define BASS_CONFIG_NET_TIMEOUT 11
#define BASS_CONFIG_NET_PREBUF 15 /* accepted; playback starts as BASS_ChannelPlay says */
#define BASS_CONFIG_NET_PROXY 17  /* pointer option: "host:port" proxy text, or NULL for none */
/* 1: addresses answering with a PLS/M3U playlist are followed: their entries in order, at
   most 32 in one open, no address asked twice. */
#define BASS_CONFIG_NET_PLAYLIST 21
/* Time shift: how much of each stream, as received, is kept to go back in and to save,
   in seconds (60..14400, default 1800). Read by each stream when it opens. */
#define BASS_CONFIG_SHIFT_SECONDS 0x10500
/* KiB of that kept in memory; the older part goes to a cache file (256..1048576,
   default 16384). */
#define BASS_CONFIG_SHIFT_MEMORY 0x10501
/* KiB the cache file of one stream may take at most, whatever SHIFT_SECONDS says: the
   oldest part is dropped first (1024..16777216, default 262144). */
#define BASS_CONFIG_SHIFT_DISK 0x10502
/* Pointer option: the folder of the cache files (UTF-8; made when missing), or NULL for
   the system's temporary folder ($TMPDIR, else /tmp). A cache file has no name in it
   while it is used and is gone when its stream is freed or the process ends, however
   it ends. Where no file can be made, a stream keeps only SHIFT_MEMORY. Read by each
   stream when it opens. */
#define BASS_CONFIG_SHIFT_FOLDER 0x10503

/* BASS_Init flags: accepted and not needed. */
#define BASS_DEVICE_3D 4

/* BASS_DEVICEINFO flags. */
#define BASS_DEVICE_ENABLED 1
#define BASS_DEVICE_DEFAULT 2
#define BASS_DEVICE_INIT 4

typedef struct {
  const char* name;   /* UTF-8; valid for the life of the process */
  const char* driver; /* UTF-8 SDL driver or device name; "" for the no-sound device */
  DWORD flags;        /* BASS_DEVICE_ENABLED, _DEFAULT, _INIT */
} BASS_DEVICEINFO;

/* Text arguments given as UTF-16 (char16_t) instead of UTF-8. */
#define BASS_UNICODE 0x80000000u

/* BASS_StreamCreateURL flags. */
#define BASS_STREAM_AUTOFREE 0x40000u /* free the stream by itself once it has ended */
#define BASS_STREAM_BLOCK 0x100000u   /* accepted: streams are always read in order, never seeked */
#define BASS_STREAM_STATUS 0x800000u  /* hand the response headers to the DOWNLOADPROC */

/* Channel states (BASS_ChannelIsActive). */
#define BASS_ACTIVE_STOPPED 0
#define BASS_ACTIVE_PLAYING 1
#define BASS_ACTIVE_STALLED 2
#define BASS_ACTIVE_PAUSED 3

/* Attributes. */
#define BASS_ATTRIB_VOL 2

/* Sync types (BASS_ChannelSetSync). The sync's data: */
#define BASS_SYNC_END 2               /* 0; the last audio has been heard */
#define BASS_SYNC_META 4              /* 0; new metadata is being heard (read BASS_TAG_META) */
#define BASS_SYNC_STALL 6             /* 0 = playback stalled, 1 = playback resumed */
#define BASS_SYNC_OGG_CHANGE 12       /* 0; a new Ogg logical bitstream is being heard */
#define BASS_SYNC_HLS_SEGMENT 0x10300 /* 0; a new HLS segment is being heard */
/* ms of audio lost: what is heard had fallen out of the time shift (a pause longer than
   it keeps) and went on from the oldest point kept. */
#define BASS_SYNC_SHIFT_CLIPPED 0x10600
/* HRECORD; a recording of the stream began a file (read it with BASS_RecordGetInfo). */
#define BASS_SYNC_RECORD_FILE 0x10601
/* HRECORD; a recording of the stream has ended: stopped, saved, the stream's bytes
   ended, or failed (BASS_RecordGetInfo says why). Its files are complete. A recording
   ends too when its stream is freed, but no sync of a freed stream is called. */
#define BASS_SYNC_RECORD_END 0x10602
/* 0 = the station is off the air: the connection of the open stream was lost, and the
   library tries it again, 0.25 s after the loss and then after pauses that double from
   1 s to 30 s, for as long as the stream is not freed (read how long with
   BASS_FILEPOS_OFFAIR); 1 = audio not received before comes again. A stream whose
   station ends its answer (a finite body) still ends (END); so does one whose server,
   for 10 s, refuses every reconnection with a status (its source has gone) or answers
   only with what was received already, or nothing. After a reconnection, what the answer repeats of the
   audio received (a server's burst: bytes already received, an Ogg link's header
   pages, HLS segments by media sequence) is dropped, and a title is reported only
   when it changes. */
#define BASS_SYNC_RECONNECT 0x10603

/* Tag types (BASS_ChannelGetTags). */
#define BASS_TAG_OGG 2              /* Ogg comments: "key=value" lines */
#define BASS_TAG_HTTP 3             /* headers of an HTTP answer, status line first */
#define BASS_TAG_ICY 4              /* headers of an "ICY 200 OK" answer, status line first */
#define BASS_TAG_META 5             /* the metadata block of the audio being heard */
#define BASS_TAG_HLS_EXTINF 0x14000 /* "#EXTINF:" text of the segment being heard */

/* BASS_StreamGetFilePosition modes. */
#define BASS_FILEPOS_BUFFERING 9
#define BASS_FILEPOS_OFFAIR 0x10700 /* ms since the connection was lost, 0 while it is not */

/* BASS_StreamReconnect modes. */
#define BASS_RECONNECT_NOW 0  /* a lost connection is tried again at once */
#define BASS_RECONNECT_HOLD 1 /* the connection is ended now and none is made until NOW */

/* Effect types. */
#define BASS_FX_DX8_PARAMEQ 7
#define BASS_FX_DX8_REVERB 8
#define BASS_FX_LOUDNESS 9 /* levelling to a target loudness (EBU R128), with a limiter */

typedef struct {
  float fCenter;    /* centre frequency in Hz */
  float fBandwidth; /* bandwidth in semitones */
  float fGain;      /* gain in dB */
} BASS_DX8_PARAMEQ;

typedef struct {
  float fInGain;          /* input gain in dB */
  float fReverbMix;       /* reverb mix in dB */
  float fReverbTime;      /* reverb time in ms */
  float fHighFreqRTRatio; /* high-frequency reverb time ratio */
} BASS_DX8_REVERB;

/* BASS_FX_LOUDNESS: a gain moving slowly (up 2 dB/s, down 4 dB/s) towards what brings the
   sound's short-term loudness (3 s) to the target, holding while the last 400 ms are
   below -50 LUFS or 20 LU below the short term (a pause); then a limiter at -1 dBFS.
   Loudness as ITU-R BS.1770 measures it. */
typedef struct {
  float fTarget;    /* LUFS to reach, -30 to -10 (default -18) */
  float fStartGain; /* dB the gain begins at, -20 to 20 (a station's remembered gain);
                       a record with another start gain than the last puts the gain there */
  float fMaxGain;   /* dB the gain raises quiet sound at most, 0 to 20 (default 12) */
  /* Filled in by BASS_FXGetParameters, ignored by BASS_FXSetParameters; the loudness is
     of the sound before the gain, -70 where there was none to measure yet: */
  float fMomentary;  /* LUFS over the last 400 ms */
  float fShortTerm;  /* LUFS over the last 3 s */
  float fIntegrated; /* LUFS over everything played, gated as EBU R128 says */
  float fGain;       /* dB applied now */
} BASS_LOUDNESS;

/*
 * Download procedure. With BASS_STREAM_STATUS it is called once while the stream
 * connects, with length 0 and buffer pointing at the response headers: a series of
 * zero-terminated lines, the status line first, closed by an empty line; the block
 * lives until the call returns. When the download has ended for good it is called
 * with buffer NULL. Runs on a library thread; not called once the stream has been
 * freed or its opening has failed.
 */
typedef void DOWNLOADPROC(const void* buffer, DWORD length, void* user);

/* Sync procedure: the sync's handle, the channel, the type's data, the user value. */
typedef void SYNCPROC(HSYNC handle, DWORD channel, DWORD data, void* user);

/* ---- Library ---------------------------------------------------------- */

/* Library version, 0x0204xxxx. */
DWORD BASS_GetVersion(void);
/* Effects add-on version, 0x0204xxxx. */
DWORD BASS_FX_GetVersion(void);

/* The calling thread's last error code (BASS_OK after a call that succeeded). */
int BASS_ErrorGetCode(void);

/* Sets an option; FALSE with BASS_ERROR_ILLTYPE for an unknown one, ILLPARAM out of range. */
BOOL BASS_SetConfig(DWORD option, DWORD value);
/* Reads an option; (DWORD)-1 with BASS_ERROR_ILLTYPE for an unknown one. */
DWORD BASS_GetConfig(DWORD option);
/* Sets a pointer option (BASS_CONFIG_NET_PROXY); the text is copied. */
BOOL BASS_SetConfigPtr(DWORD option, const void* value);

/*
 * Enables the format module the plug-in file name stands for: "bass_aac.dll",
 * "bass_opus.dll", "bassflac.dll", "basshls.dll" (any folder, any letter case).
 * file is UTF-8, or UTF-16 with BASS_UNICODE. Returns the plug-in's handle; 0 with
 * BASS_ERROR_FILEOPEN for any other name. Loading one twice returns the same handle.
 */
HPLUGIN BASS_PluginLoad(const void* file, DWORD flags);

/* ---- Output devices --------------------------------------------------- */

/*
 * Device 0 is "No sound" (streams advance in real time, the sound is discarded),
 * 1 is "Default" (the system's default output), 2 and on are the outputs by name.
 * FALSE with BASS_ERROR_DEVICE past the last device.
 */
BOOL BASS_GetDeviceInfo(DWORD device, BASS_DEVICEINFO* info);

/*
 * Opens an output device (44100 Hz stereo 16-bit whatever freq says; flags and win
 * are accepted and not needed) and makes it the calling thread's device and the
 * device of threads that never chose one. Several devices may be open at once.
 * Errors: DEVICE no such device, ALREADY already open, DRIVER the output failed.
 */
BOOL BASS_Init(int device, DWORD freq, DWORD flags, uintptr_t win, const void* clsid);

/* Chooses the device the calling thread's next calls address. INIT if not open. */
BOOL BASS_SetDevice(DWORD device);
/* The calling thread's device; (DWORD)-1 with INIT when none is open. */
DWORD BASS_GetDevice(void);

/*
 * Closes the calling thread's device: frees every stream playing on it and aborts
 * BASS_StreamCreateURL calls under way for it (they fail with BASS_ERROR_INIT).
 * Never waits for a callback. INIT when the device is not open.
 */
BOOL BASS_Free(void);

/* ---- Streams ----------------------------------------------------------- */

/*
 * Opens an internet stream on the calling thread's device. url is UTF-8, or UTF-16
 * with BASS_UNICODE; only http:// and https:// are opened. Blocks until the stream
 * is connected and its first audio is decoded, or until it fails; BASS_Free of the
 * device aborts it. proc (may be NULL) gets the response headers with
 * BASS_STREAM_STATUS, from a library thread, before this call returns: those of the
 * answer that plays, and those of each answer that refused the open (a status other
 * than 2xx, such as "HTTP/1.1 404 Not Found"), which tell why it failed.
 * Returns the stream's handle, or 0 with FILEOPEN (refused, unresolvable, HTTP
 * error, malformed answer, too many redirects, not http/https), TIMEOUT, SSL,
 * FILEFORM (no audio, or its plug-in not loaded), INIT (no device).
 * Must not be called from a SYNCPROC or DOWNLOADPROC: it would hold up the others.
 */
HSTREAM BASS_StreamCreateURL(const void* url, DWORD offset, DWORD flags, DOWNLOADPROC* proc, void* user);

/*
 * Opens a stream on the calling thread's device that plays the caller's own sound:
 * length bytes of frames (44100 Hz, stereo, signed 16-bit, interleaved), over and over
 * until it is freed. The library keeps a copy; the caller's buffer may go at once. It
 * has no tags and never ends; it stalls, plays, pauses and takes the volume and effects
 * as a station does. Returns 0 with INIT (no device), ILLPARAM (no frames, or not a
 * whole number of them).
 */
HSTREAM BASS_StreamCreateLoop(const void* frames, DWORD length, DWORD flags);

/* Frees a stream at once, without waiting for its callbacks. HANDLE if unknown. */
BOOL BASS_StreamFree(HSTREAM handle);

/*
 * BASS_RECONNECT_NOW: a stream off the air (BASS_SYNC_RECONNECT) tries its connection
 * again at once instead of after the pause (the network is back, the machine woke); a
 * stream on the air is left as it is. BASS_RECONNECT_HOLD: the connection is ended
 * cleanly and no other is made until BASS_StreamReconnect(handle, BASS_RECONNECT_NOW)
 * (the machine goes to sleep); what the time shift holds is kept, the sound plays out
 * what was received, and the stream counts as off the air. HANDLE, ILLPARAM.
 */
BOOL BASS_StreamReconnect(HSTREAM handle, DWORD mode);

/*
 * Starts playback. Sound begins once about 150 ms of audio are decoded and the
 * station has shown it sends more than its first piece: its head start gave 2 s of
 * decoded audio at once (with a buffer of 2 s or more) or filled half the download
 * buffer, more bytes came at least 50 ms after the first audio (a station with no
 * head start, whose next page is due only as the first has been heard), or its
 * download has ended; at the latest 1.5 s after the first audio.
 * restart is accepted and not needed (live streams cannot seek). On a paused stream
 * the sound goes on from where it paused. ENDED after the end.
 */
BOOL BASS_ChannelPlay(DWORD handle, BOOL restart);

/*
 * BASS_ACTIVE_PLAYING while sound is heard; BASS_ACTIVE_STALLED when started and
 * waiting for audio (before the first sound or after the buffer ran dry);
 * BASS_ACTIVE_PAUSED after BASS_ChannelPause;
 * BASS_ACTIVE_STOPPED when not started, ended, or freed (then with HANDLE).
 */
DWORD BASS_ChannelIsActive(DWORD handle);

/*
 * Calls proc on the sync dispatcher thread when the event happens at the output:
 * BASS_SYNC_META, _OGG_CHANGE, _HLS_SEGMENT, _STALL, _END, _RECONNECT (when the network
 * thread notes it, not at the output), _SHIFT_CLIPPED, _RECORD_FILE, _RECORD_END. param is not used.
 * Procedures run one at a time, in the order of the events, and none starts for a
 * stream after it has been freed, not even the next procedure of the same event
 * (END of an auto-free stream is delivered while the library frees it: BASS_StreamFree
 * on it then fails with HANDLE). Returns the sync's handle; 0 with HANDLE or ILLTYPE.
 */
HSYNC BASS_ChannelSetSync(DWORD handle, DWORD type, QWORD param, SYNCPROC* proc, void* user);

/* BASS_ATTRIB_VOL: 0 silent .. 1 full; takes effect at once. ILLPARAM when negative. */
BOOL BASS_ChannelSetAttribute(DWORD handle, DWORD attrib, float value);
BOOL BASS_ChannelGetAttribute(DWORD handle, DWORD attrib, float* value);

/*
 * Moves a stream to another open device; a playing stream carries on there.
 * INIT when that device is not open.
 */
BOOL BASS_ChannelSetDevice(DWORD handle, DWORD device);
/* The device a stream plays on; (DWORD)-1 with HANDLE. */
DWORD BASS_ChannelGetDevice(DWORD handle);

/*
 * A tag as 8-bit text, or NULL (NOTAVAIL when the stream has no such tag, HANDLE).
 * ICY, HTTP and OGG are series of zero-terminated lines closed by an empty line;
 * META is one zero-terminated text. The text is a copy that stays valid on the
 * calling thread until that thread asks for the same tag type again.
 */
const char* BASS_ChannelGetTags(DWORD handle, DWORD tags);

/*
 * BASS_FILEPOS_BUFFERING: the percentage still missing of the audio needed before
 * playback can begin (about 150 ms) or resume after a stall (about 1 s, at most the
 * BASS_CONFIG_BUFFER amount); 0 when nothing is missing. BASS_FILEPOS_OFFAIR: the ms
 * since the connection was lost (BASS_SYNC_RECONNECT), 0 while it is not.
 * (QWORD)-1 on failure (HANDLE, ILLTYPE for other modes).
 */
QWORD BASS_StreamGetFilePosition(DWORD handle, DWORD mode);

/*
 * Copies up to length bytes (16-bit stereo frames, 4 bytes each) of the sound now
 * being heard; 2048 bytes are 512 frames. Where nothing has been heard yet the
 * frames are silent. Returns the number of bytes copied, (DWORD)-1 on failure.
 */
DWORD BASS_ChannelGetData(DWORD handle, void* buffer, DWORD length);

/* ---- Pause, time shift ----------------------------------------------------- */

/*
 * Stops the sound of a playing (or stalled) stream and keeps it downloading into its
 * time shift; BASS_ChannelPlay goes on from where it paused. BASS_ChannelIsActive
 * says BASS_ACTIVE_PAUSED meanwhile. NOPLAY when not started, ENDED after the end.
 * The download never waits for what is heard; only a server that sends faster than
 * real time is read at real time once it is a minute of audio ahead.
 */
BOOL BASS_ChannelPause(DWORD handle);

/* BASS_SHIFTINFO flags. */
/* The cache file could not be made or could not grow (its disk is full, its folder
   cannot be written): only what SHIFT_MEMORY holds is kept of the older part. Stays
   set for the life of the stream once it happened. */
#define BASS_SHIFT_MEMORY_ONLY 1

typedef struct {
  QWORD kept_ms;   /* audio kept, from the oldest point kept to the live point */
  QWORD behind_ms; /* how far what is heard lies behind the live point (0: live) */
  DWORD flags;     /* BASS_SHIFT_MEMORY_ONLY */
} BASS_SHIFTINFO;

/*
 * What is kept of a stream and where what is heard lies in it. The live point is
 * where what is heard would be had the stream never been paused or moved: what the
 * station sent ahead (its head start) and the playback buffer are not counted, so
 * behind_ms is 0 while a stream plays as it opened, and again after
 * BASS_ChannelSetShift(handle, 0). That lag is measured while the stream plays live
 * and kept from the moment it is paused or moved. Media times are read from the
 * bytes (frame headers, Ogg granule positions, EXTINF), not from when they came.
 */
BOOL BASS_ChannelGetShift(DWORD handle, BASS_SHIFTINFO* info);

/*
 * Moves what is heard to behind_ms behind the live point (beyond what is kept: the
 * oldest point; 0: live). Sound goes on from the frame, page or segment at or before
 * that point (MP3 and ADTS frames a fifth of a second apart, Ogg pages, HLS segments),
 * in the state the stream was in (playing or paused): what was decoded before is
 * dropped, and a playing stream starts again once its buffer is filled from what is
 * kept (BASS_ACTIVE_STALLED meanwhile, without STALL syncs). META, OGG_CHANGE and
 * HLS_SEGMENT syncs fire for the titles in force there, and BASS_TAG_META and the
 * others give them. ENDED once the station's bytes have ended and all were decoded;
 * NOTAVAIL while nothing is kept.
 */
BOOL BASS_ChannelSetShift(DWORD handle, QWORD behind_ms);

/* ---- Recording --------------------------------------------------------------- */

typedef DWORD HRECORD;

/* BASS_ChannelRecord flags. */
#define BASS_RECORD_SPLIT 1      /* a new file at each title change, named and tagged with the title */
#define BASS_RECORD_SAVE 2       /* write what is kept from the start point to the live point, then end */
#define BASS_RECORD_FROM_TITLE 4 /* start at the beginning of the title being heard (if kept) */

/*
 * Writes a stream as received (not decoded, not encoded again) into files in folder
 * (UTF-8, made when missing), each named "<name> <YYYY-MM-DD HH.MM.SS>.<ext>" after
 * the local time of its first byte, or "<name> <YYYY-MM-DD HH.MM.SS> - <title>.<ext>"
 * with BASS_RECORD_SPLIT. name and title lose control characters, runs of dots and
 * leading dots ('/' and '\\' become '-'), and are cut to whole characters so that the
 * name fits in 255 bytes; a name already taken (by a file or a link) gets " (2)" and
 * on. A file is always made anew, never through a symbolic link.
 * The container is the stream's: .mp3, .aac (ADTS), .ogg, .opus; HLS segments are
 * remuxed with FFmpeg, not encoded again: AAC into ADTS (.aac), MP3 into .mp3. A file begins on a frame or page
 * boundary (Ogg with its headers) and is written in whole frames or pages, so that a file cut short by a crash plays up
 * to its last complete frame. MP3 and ADTS files begin with an ID3v2 tag of the title and station (TIT2, TPE1 when the
 * title reads "Artist - Title", TRSN); Ogg files keep the stream's own comments. Recording starts behind_ms behind the
 * live point (0: from now on; clamped to what is kept) or, with BASS_RECORD_FROM_TITLE, where the title being heard
 * began. It goes on until BASS_RecordStop, the stream is freed, or the stream's bytes end; with BASS_RECORD_SAVE it
 * ends by itself at the live point. A failure to write ends it (BASS_SYNC_RECORD_END, the error in BASS_RecordGetInfo)
 * and keeps what was written; playback goes on. Writing runs on a thread of its own: a slow disk never holds up the
 * sound. Returns the recording's handle; 0 with HANDLE, ILLPARAM (no folder or name, unknown flags, or BASS_RECORD_SAVE
 * from the live point: behind_ms 0 without BASS_RECORD_FROM_TITLE), NOTAVAIL (nothing kept yet, or a stream of no
 * container above, such as bare FLAC, whose frames cannot be told apart), CREATE (the folder cannot be made or
 * written).
 */
HRECORD BASS_ChannelRecord(DWORD handle, const char* folder, const char* name, QWORD behind_ms, DWORD flags);

typedef struct {
  char file[4096]; /* UTF-8 path of the file being written, or of the last one ("" none) */
  QWORD bytes;     /* bytes written into it */
  QWORD ms;        /* audio written into it */
  DWORD files;     /* files begun */
  BOOL active;     /* still writing */
  int error;       /* BASS_OK while writing and after a clean end; else CREATE or WRITE */
} BASS_RECORDINFO;

/* HANDLE when unknown; a recording stays known after it ended until its stream is freed. */
BOOL BASS_RecordGetInfo(HRECORD handle, BASS_RECORDINFO* info);
/* Ends a recording: what has been received so far is written, and its file is complete.
   HANDLE when unknown; TRUE for one that has ended already. */
BOOL BASS_RecordStop(HRECORD handle);

/* ---- Effects ------------------------------------------------------------- */

/*
 * Adds BASS_FX_DX8_PARAMEQ, BASS_FX_DX8_REVERB or BASS_FX_LOUDNESS to a stream; effects run in
 * priority order (higher first). Returns the effect's handle, 0 with HANDLE or
 * ILLTYPE. The effect dies with its stream.
 */
HFX BASS_ChannelSetFX(DWORD handle, DWORD type, int priority);
/* Takes an effect off its stream: the sound after it runs without it. HANDLE when either
   handle is unknown or the effect is another stream's. */
BOOL BASS_ChannelRemoveFX(DWORD handle, HFX fx);
/* Copies the effect's record (BASS_DX8_PARAMEQ, BASS_DX8_REVERB or BASS_LOUDNESS) into params. */
BOOL BASS_FXGetParameters(HFX handle, void* params);
/* Sets the effect's record; ILLPARAM for values out of range. */
BOOL BASS_FXSetParameters(HFX handle, const void* params);

#ifdef __cplusplus
}
#endif

#endif
