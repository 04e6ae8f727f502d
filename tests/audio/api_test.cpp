// The calls that need no station: versions, options, plug-ins, devices, handles, loops.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/fx/effect.h"
#include "platform/audio/fx/effect_chain.h"
#include "platform/audio/include/quillaudio.h"

// The high word holds major and minor version in a byte each, so 0x0204 is 2.4; the low word is
// left open.
TEST(Library, VersionsAre24) {
  EXPECT_EQ(BASS_GetVersion() >> 16, 0x0204u);
  EXPECT_EQ(BASS_FX_GetVersion() >> 16, 0x0204u);
}

TEST(Library, OptionsTheAppSetsAreTaken) {
  EXPECT_TRUE(BASS_SetConfig(BASS_CONFIG_FLOATDSP, 1));
  EXPECT_TRUE(BASS_SetConfig(BASS_CONFIG_NET_PREBUF, 0));
  EXPECT_TRUE(BASS_SetConfig(BASS_CONFIG_BUFFER, 5000));
  EXPECT_TRUE(BASS_SetConfig(BASS_CONFIG_NET_PLAYLIST, 1));
  EXPECT_TRUE(BASS_SetConfigPtr(BASS_CONFIG_NET_PROXY, nullptr));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_OK);
  EXPECT_EQ(BASS_GetConfig(BASS_CONFIG_BUFFER), 5000u);
  // This test has not set the timeout, so this reads the value it had before; that it equals the
  // buffer length set above is no link between them.
  EXPECT_EQ(BASS_GetConfig(BASS_CONFIG_NET_TIMEOUT), 5000u);
  // An unknown option and a value out of range fail with different codes: ILLTYPE here, ILLPARAM
  // for the timeout of 10 below.
  EXPECT_FALSE(BASS_SetConfig(12345, 1));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLTYPE);
  EXPECT_FALSE(BASS_SetConfig(BASS_CONFIG_NET_TIMEOUT, 10));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLPARAM);
}

// The time shift's options keep their ranges; a stream reads them when it opens.
TEST(Library, TimeShiftOptionsKeepTheirRanges) {
  struct Case {
    DWORD option, lowest, highest, fallback;
  };
  const Case cases[] = {{BASS_CONFIG_SHIFT_SECONDS, 60, 14400, 1800},
                        {BASS_CONFIG_SHIFT_MEMORY, 256, 1048576, 16384},
                        {BASS_CONFIG_SHIFT_DISK, 1024, 16777216, 262144}};
  for (const Case& c : cases) {
    // Read before anything is set, so it shows the default, provided that no earlier test in the
    // process changed the option.
    EXPECT_EQ(BASS_GetConfig(c.option), c.fallback);
    // One step outside either end is refused: for the seconds 59 and 14401 fail, while 14400 is
    // taken and read back.
    EXPECT_FALSE(BASS_SetConfig(c.option, c.lowest - 1));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLPARAM);
    EXPECT_FALSE(BASS_SetConfig(c.option, c.highest + 1));
    EXPECT_TRUE(BASS_SetConfig(c.option, c.highest));
    EXPECT_EQ(BASS_GetConfig(c.option), c.highest);
    // Options outlast the test, so the default is put back for whatever runs next in the same
    // process.
    EXPECT_TRUE(BASS_SetConfig(c.option, c.fallback));
  }
  EXPECT_TRUE(BASS_SetConfigPtr(BASS_CONFIG_SHIFT_FOLDER, "/tmp"));
  // A null pointer is a valid setting for the folder, as it is for the proxy above.
  EXPECT_TRUE(BASS_SetConfigPtr(BASS_CONFIG_SHIFT_FOLDER, nullptr));
  BASS_SHIFTINFO info{};
  EXPECT_FALSE(BASS_ChannelGetShift(0x1234, &info));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
  EXPECT_FALSE(BASS_ChannelPause(0x1234));
  EXPECT_FALSE(BASS_ChannelSetShift(0x1234, 0));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
}

// The last part of the path decides, whatever its case: "C:\\bass\\BASSHLS.DLL" counts as
// basshls.dll. An unknown name fails as a file that cannot be opened.
TEST(Library, PluginsByNameOnly) {
  struct Case {
    std::u16string name;
    bool known;
  };
  const Case cases[] = {
      {u"bass_opus.dll", true},         {u"bass_aac.dll", true}, {u"bassflac.dll", true}, {u"basshls.dll", true},
      {u"C:\\bass\\BASSHLS.DLL", true}, {u"bass_fx.dll", false}, {u"libbass.so", false},  {u"", false}};
  for (const Case& c : cases) {
    // BASS_UNICODE says that the pointer leads to UTF-16 text; the call after the loop passes a
    // narrow string without the flag.
    const HPLUGIN plugin = BASS_PluginLoad(c.name.c_str(), BASS_UNICODE);
    // Copying char16_t into char keeps the names readable in the message only because they are
    // ASCII.
    EXPECT_EQ(plugin != 0, c.known) << std::string(c.name.begin(), c.name.end());
    if (!c.known) {
      EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_FILEOPEN);
    }
  }
  EXPECT_NE(BASS_PluginLoad("bassflac.dll", 0), 0u);
}

TEST(Library, ErrorCodesArePerThread) {
  BASS_ChannelPlay(0x1234, FALSE);
  ASSERT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
  // Starts at a value that is neither of the two codes expected here, so a thread that stored
  // nothing would be noticed.
  int other = -2;
  // The join comes before other is read, so the two threads never touch it at the same time.
  std::thread([&] {
    BASS_GetConfig(BASS_CONFIG_BUFFER);
    other = BASS_ErrorGetCode();
  }).join();
  EXPECT_EQ(other, BASS_OK);
  // The other thread's success has not cleared the failure recorded on this one.
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
}

TEST(Devices, ListStartsWithNoSoundAndDefault) {
  BASS_DEVICEINFO info{};
  ASSERT_TRUE(BASS_GetDeviceInfo(0, &info));
  EXPECT_STREQ(info.name, "No sound");
  ASSERT_TRUE(BASS_GetDeviceInfo(1, &info));
  EXPECT_STREQ(info.name, "Default");
  // Indices 0 and 1 are fixed; from 2 on the number of devices depends on the machine. The loop
  // leaves n at the first index refused, which BASS_Init must refuse as well.
  DWORD n = 2;
  while (BASS_GetDeviceInfo(n, &info)) ++n;
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_DEVICE);
  EXPECT_FALSE(BASS_Init(static_cast<int>(n), 44100, BASS_DEVICE_3D, 0, nullptr));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_DEVICE);
}

TEST(Devices, InitFreeAndChoosePerThread) {
  // Expects that no device is open yet, so every test that opens one has to free it again.
  EXPECT_FALSE(BASS_SetDevice(0));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_INIT);
  // Device 0 is the "No sound" entry, so the test runs on a machine without audio hardware.
  ASSERT_TRUE(BASS_Init(0, 44100, BASS_DEVICE_3D, 0, nullptr));
  EXPECT_FALSE(BASS_Init(0, 44100, BASS_DEVICE_3D, 0, nullptr));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ALREADY);
  BASS_DEVICEINFO info{};
  ASSERT_TRUE(BASS_GetDeviceInfo(0, &info));
  EXPECT_TRUE(info.flags & BASS_DEVICE_INIT);
  EXPECT_EQ(BASS_GetDevice(), 0u);
  // A thread that never chose a device addresses the last one opened.
  DWORD seen = 99;
  std::thread([&] { seen = BASS_GetDevice(); }).join();
  EXPECT_EQ(seen, 0u);
  EXPECT_TRUE(BASS_Free());
  // The first call closed the only open device, so a second one finds nothing to free.
  EXPECT_FALSE(BASS_Free());
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_INIT);
}

// The caller's own frames, copied at once, play over and over, the loop's end followed
// by its start (a loop shorter than the mixer's block, so that each block wraps), until
// the stream is freed; no whole frame is refused, and so is a thread without a device.
TEST(Loops, PlayTheCallersFramesOverAndOverUntilFreed) {
  // 100 stereo frames, left and right alternating. The left channel climbs from 0 to 9900 in steps
  // of 100 and the right mirrors it below zero, so every frame of the loop is different and a
  // skipped or repeated one shows.
  std::vector<int16_t> loop(2 * 100);
  for (int i = 0; i < 100; ++i) {
    loop[2 * i] = static_cast<int16_t>(i * 100);
    loop[2 * i + 1] = static_cast<int16_t>(-i * 100);
  }
  const DWORD bytes = static_cast<DWORD>(loop.size() * sizeof(int16_t));
  // The data is valid here, so the missing device is the only reason to fail.
  EXPECT_EQ(BASS_StreamCreateLoop(loop.data(), bytes, 0), 0u);
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_INIT);
  ASSERT_TRUE(BASS_Init(0, 44100, 0, 0, nullptr));
  // A frame is 4 bytes, two samples of 2. So 0 bytes hold no frame, 2 hold half of one, and 398 of
  // the 400 end in the middle of the last.
  for (const DWORD wrong : {0u, 2u, bytes - 2}) {
    EXPECT_EQ(BASS_StreamCreateLoop(loop.data(), wrong, 0), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLPARAM);
  }
  EXPECT_EQ(BASS_StreamCreateLoop(nullptr, bytes, 0), 0u);
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLPARAM);

  const HSTREAM stream = BASS_StreamCreateLoop(loop.data(), bytes, 0);
  ASSERT_NE(stream, 0u);
  // Wipes the caller's copy after the stream was made. A stream still reading from it would play
  // zeros, and the step of 100 checked below would fail.
  std::fill(loop.begin(), loop.end(), int16_t{0});
  ASSERT_TRUE(BASS_ChannelPlay(stream, FALSE));
  // Playing need not begin at once, so the state is polled for up to five seconds; the assertion
  // after the loop decides.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (BASS_ChannelIsActive(stream) != BASS_ACTIVE_PLAYING && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(BASS_ChannelIsActive(stream), static_cast<DWORD>(BASS_ACTIVE_PLAYING));
  // Heard for longer than the buffer holds: the loop has been handed over many times.
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  // 512 frames are more than five rounds of the 100-frame loop, so the data read holds several
  // joins between end and start.
  int16_t heard[2 * 512];
  ASSERT_EQ(BASS_ChannelGetData(stream, heard, sizeof heard), DWORD{sizeof heard});
  // Reading may begin anywhere in the loop, so each frame is compared with the one before it, from
  // the second on. Within a round 300 is followed by 400; at the join 9900 gives 10000 % 10000,
  // which is 0. Exact equality also demands that the samples pass through unscaled.
  for (int i = 1; i < 512; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(heard[2 * i], (heard[2 * i - 2] + 100) % 10000);
    ASSERT_EQ(heard[2 * i + 1], -heard[2 * i]);
  }
  EXPECT_EQ(BASS_ChannelIsActive(stream), static_cast<DWORD>(BASS_ACTIVE_PLAYING));
  EXPECT_TRUE(BASS_StreamFree(stream));
  EXPECT_EQ(BASS_ChannelIsActive(stream), static_cast<DWORD>(BASS_ACTIVE_STOPPED));
  // Leaves no device open, as the device tests expect to find none.
  EXPECT_TRUE(BASS_Free());
}

// Handle 0, made-up and freed handles fail with HANDLE and read as not playing.
TEST(Handles, DeadHandlesFailEverywhere) {
  // Each call is followed at once by a read of the error code, because the next call on this
  // thread may replace it.
  for (DWORD h : {0u, 1u, 0x00010000u, 0x80010000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(h);
    // This call has no return value for failure: a dead handle reads as stopped, and only the
    // error code tells it from a stream that has ended.
    EXPECT_EQ(BASS_ChannelIsActive(h), static_cast<DWORD>(BASS_ACTIVE_STOPPED));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
    EXPECT_FALSE(BASS_ChannelPlay(h, FALSE));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
    EXPECT_FALSE(BASS_StreamFree(h));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
    // A lambda without captures converts to the plain function pointer the call takes; a refused
    // sync has handle 0.
    EXPECT_EQ(BASS_ChannelSetSync(
                  h, BASS_SYNC_END, 0, [](HSYNC, DWORD, DWORD, void*) {}, nullptr),
              0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
    EXPECT_FALSE(BASS_ChannelSetAttribute(h, BASS_ATTRIB_VOL, 0.5f));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
    EXPECT_FALSE(BASS_ChannelSetDevice(h, 0));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
    EXPECT_EQ(BASS_ChannelGetTags(h, BASS_TAG_META), nullptr);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
    // Failure is -1 in the width of the return type, so it is a 64-bit value here and a 32-bit one
    // for BASS_ChannelGetData below.
    EXPECT_EQ(BASS_StreamGetFilePosition(h, BASS_FILEPOS_BUFFERING), static_cast<QWORD>(-1));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
    uint32_t data[512];
    EXPECT_EQ(BASS_ChannelGetData(h, data, 2048), static_cast<DWORD>(-1));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
    EXPECT_EQ(BASS_ChannelSetFX(h, BASS_FX_DX8_PARAMEQ, 1), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
    // These values lie within the equaliser's ranges, so the handle alone is what gets refused.
    BASS_DX8_PARAMEQ eq{1000, 18, 0};
    EXPECT_FALSE(BASS_FXSetParameters(h, &eq));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
    EXPECT_FALSE(BASS_FXGetParameters(h, &eq));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
    EXPECT_FALSE(BASS_ChannelRemoveFX(h, h));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
  }
}

// A record outside an effect's ranges is refused and leaves the effect as it was: a
// centre of 20 Hz was once taken and then played at 80 Hz.
TEST(Effects, RecordsOutsideTheirRangesAreRefused) {
  // The first two rows sit on the limits themselves: centre 80 to 16000, bandwidth 1 to 36, gain
  // -15 to 15. NAN needs care, as every ordered comparison with it is false: a check for "below
  // the lowest or above the highest" would let it through.
  const struct {
    BASS_DX8_PARAMEQ record;
    bool taken;
  } eqCases[] = {{{80, 1, -15}, true},     {{16000, 36, 15}, true},    {{20, 18, 0}, false}, {{16001, 18, 0}, false},
                 {{1000, 0.5f, 0}, false}, {{1000, 18, 15.5f}, false}, {{NAN, 18, 0}, false}};
  for (const auto& c : eqCases) {
    // A new effect for each row, so before holds the defaults and no row sees what an earlier one
    // set.
    quillaudio::Effect eq(BASS_FX_DX8_PARAMEQ, 1);
    BASS_DX8_PARAMEQ before{};
    ASSERT_TRUE(eq.get(&before));
    int error = BASS_OK;
    EXPECT_EQ(eq.set(&c.record, &error), c.taken) << c.record.fCenter << " Hz";
    EXPECT_EQ(error, c.taken ? BASS_OK : BASS_ERROR_ILLPARAM);
    BASS_DX8_PARAMEQ after{};
    ASSERT_TRUE(eq.get(&after));
    // After a refusal the centre must still be the one read before the call, not the refused one
    // or a value moved into range.
    EXPECT_EQ(after.fCenter, c.taken ? c.record.fCenter : before.fCenter);
  }
  const struct {
    // The two gains run from -96 to 0. A reverb time of 0 and an infinite one are refused, and a
    // ratio of 0.999 is taken where 1 is not.
    BASS_DX8_REVERB record;
    bool taken;
  } reverbCases[] = {{{0, -96, 1500, 0.1f}, true}, {{-96, 0, 3000, 0.999f}, true}, {{1, 0, 1000, 0.1f}, false},
                     {{0, 0, 0, 0.1f}, false},     {{0, 0, 1000, 1}, false},       {{0, 0, INFINITY, 0.1f}, false}};
  for (const auto& c : reverbCases) {
    quillaudio::Effect reverb(BASS_FX_DX8_REVERB, 1);
    int error = BASS_OK;
    EXPECT_EQ(reverb.set(&c.record, &error), c.taken) << c.record.fReverbTime << " ms";
    EXPECT_EQ(error, c.taken ? BASS_OK : BASS_ERROR_ILLPARAM);
  }
  // The readings of a levelling record are the effect's to fill: whatever a caller puts
  // there is neither checked nor kept.
  const struct {
    // The first three numbers are settings, taken here from -30 to -10, from -20 to 20 and from 0
    // to 20. The rest are readings, so the 5s and the 99 in the first row do not get it refused.
    BASS_LOUDNESS record;
    bool taken;
  } loudnessCases[] = {{{-18, 0, 12, 5, 5, 5, 99}, true},  {{-30, -20, 0, 0, 0, 0, 0}, true},
                       {{-10, 20, 20, 0, 0, 0, 0}, true},  {{-31, 0, 12, 0, 0, 0, 0}, false},
                       {{-18, 21, 12, 0, 0, 0, 0}, false}, {{-18, 0, -1, 0, 0, 0, 0}, false},
                       {{NAN, 0, 12, 0, 0, 0, 0}, false}};
  for (const auto& c : loudnessCases) {
    quillaudio::Effect level(BASS_FX_LOUDNESS, 1);
    int error = BASS_OK;
    EXPECT_EQ(level.set(&c.record, &error), c.taken) << c.record.fTarget << " LUFS";
    EXPECT_EQ(error, c.taken ? BASS_OK : BASS_ERROR_ILLPARAM);
    BASS_LOUDNESS after{};
    ASSERT_TRUE(level.get(&after));
    // No sound has passed through the effect, so the reading is that of silence, whether the
    // record was taken or not and whatever it held there.
    EXPECT_EQ(after.fMomentary, quillaudio::kSilentLufs);
    if (c.taken) {
      EXPECT_EQ(after.fTarget, c.record.fTarget);
    }
  }
}

// What a new effect reports before a record was set is what the chain plays with it.
TEST(Effects, NewEffectsReportTheSettingsTheyPlay) {
  quillaudio::Effect eq(BASS_FX_DX8_PARAMEQ, 1);
  // flat is default-constructed and so holds the chain's own defaults, while band is converted
  // from the record of an untouched effect. The two sets of defaults have to change together;
  // changing one alone fails here.
  const quillaudio::PeakingEqParams band = quillaudio::eq_params_of(eq.eq()), flat;
  EXPECT_EQ(band.center_hz, flat.center_hz);
  EXPECT_EQ(band.bandwidth_semitones, flat.bandwidth_semitones);
  EXPECT_EQ(band.gain_db, flat.gain_db);
  quillaudio::Effect reverb(BASS_FX_DX8_REVERB, 1);
  // The same comparison for the reverb, with none as the default-constructed side.
  const quillaudio::ReverbParams room = quillaudio::reverb_params_of(reverb.reverb()), none;
  EXPECT_EQ(room.in_gain_db, none.in_gain_db);
  EXPECT_EQ(room.reverb_mix_db, none.reverb_mix_db);
  EXPECT_EQ(room.reverb_time_ms, none.reverb_time_ms);
  EXPECT_EQ(room.high_freq_rt_ratio, none.high_freq_rt_ratio);
}
