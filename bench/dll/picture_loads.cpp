// Each turn is a process of its own, with a filter that has never seen the file, so that its peak working set
// is the load's own. The peer is the DLL that LUMAVEIL_PEER_DLL names, an earlier build's say, in turns taken
// one after the other; without one, it is a read of the whole file, the least that any load costs.
#include "dll/picture_loads.h"

#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "filter/dll/test_graph.h"
#include "filter/overlay/picture_file.h"
#include "support/comparison.h"

namespace lumaveil::bench {
namespace {

using namespace px::bench;
using namespace test;

constexpr PxSize kFrame{640, 360};
constexpr int kTurns = 7;  // A decode varies by a tenth from one process to the next.
constexpr int kGrowingFrames = 12;
constexpr size_t kGrowth = 64 << 10;

struct Kind {
  const char* name;
  const wchar_t* code;  // On the command line of a turn.
  void (*write)(const std::wstring& fileName);
  bool shows;    // The picture is drawn, and a frame that does not change tells of a failed load.
  bool growing;  // The file grows before each of a dozen frames, and the median frame counts.
};

// Grey with noise in each sample, as a camera's picture of a grey wall is, and as hard to compress.
std::vector<uint8_t> NoisyRows(PxSize size) {
  std::vector<uint8_t> rows(size_t{3} * size.width * size.height);
  uint32_t state = 1;
  for (uint8_t& sample : rows) {
    state = state * 1664525 + 1013904223;
    sample = static_cast<uint8_t>(68 + (state >> 24) * 120 / 255);
  }
  return rows;
}

void WriteNoisy(const std::wstring& fileName, const CLSID& encoder) {
  constexpr PxSize kSize{6000, 4000};
  std::vector<uint8_t> rows = NoisyRows(kSize);
  const GdiplusSession session;
  const auto bitmap = Make<gdip::GpBitmap>(gdip::GdipCreateBitmapFromScan0, kSize.width, kSize.height,
                                           3 * kSize.width, PixelFormat24bppRGB, rows.data());
  if (!bitmap || gdip::GdipSaveImageToFile(bitmap.get(), fileName.c_str(), &encoder, nullptr) != gdip::Ok)
    throw std::runtime_error("the picture cannot be saved");
}

// The signature and the header of a 16 x 16 RGBA picture, then one byte over and over: a file that the
// decoder reads to its end before it fails.
void WriteLongFalsePng(const std::wstring& fileName) {
  constexpr char kStart[] =
      "\x89PNG\r\n\x1a\n"
      "\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0\x1f\xf3\xff\x61";
  std::ofstream file(std::filesystem::path(fileName), std::ios::binary);
  file.write(kStart, sizeof kStart - 1);
  const std::string filler(1 << 20, 'A');
  for (size_t written = sizeof kStart - 1; written < (64u << 20); written += filler.size()) {
    file.write(filler.data(), std::min(filler.size(), (64u << 20) - written));
  }
  if (!file) throw std::runtime_error("the file cannot be written");
}

const Kind kKinds[] = {
    {"a 6000 x 4000 noisy PNG", L"png", [](const std::wstring& name) { WriteNoisy(name, kPngEncoder); }, true,
     false},
    {"the same as a JPEG", L"jpeg", [](const std::wstring& name) { WriteNoisy(name, kJpegEncoder); }, true,
     false},
    {"64 MiB that begin like a PNG", L"false-png", WriteLongFalsePng, false, false},
    {"that file, 64 KiB longer at each frame", L"growing", WriteLongFalsePng, false, true},
};

void Grow(const std::wstring& fileName) {
  std::ofstream file(std::filesystem::path(fileName), std::ios::binary | std::ios::app);
  const std::string more(kGrowth, 'A');
  file.write(more.data(), more.size());
}

// What one turn measured: the frame's time and the process's peak working set.
struct Turn {
  double seconds;
  double peakBytes;
};

// In the turn's own process.
Turn FirstFrame(const Kind& kind, std::wstring fileName) {
  TestGraph graph(kFrame.width, kFrame.height);
  EffectRecord record = Effect(EFFECT_PICTURE);
  record.fileName = fileName.data();
  record.placementMode = PLACEMENT_STRETCH;
  Require(graph.effects->AddEffect(&record), "adding the picture");
  Require(graph.pro->SetStages(1, 0, 0, 0), "switching the effects on");
  const Bytes frame(size_t{3} * kFrame.width * kFrame.height, 0x80);
  std::vector<double> frames;
  Bytes shown;
  do {
    if (kind.growing) Grow(fileName);
    frames.push_back(seconds_taken([&] { shown = graph.Process(frame); }));
  } while (kind.growing && frames.size() < kGrowingFrames);
  if (kind.shows && shown == frame) throw std::runtime_error("the picture did not show");
  std::ranges::nth_element(frames, frames.begin() + frames.size() / 2);
  PROCESS_MEMORY_COUNTERS memory{};
  GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
  return {frames[frames.size() / 2], static_cast<double>(memory.PeakWorkingSetSize)};
}

// Runs a turn in a process of its own, with the DLL that `dll` names, or the one built here.
Turn TurnWith(const Kind& kind, const std::wstring& fileName, const std::optional<std::wstring>& dll) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring command =
      L"\"" + std::wstring(self) + L"\" --picture-load " + kind.code + L" \"" + fileName + L"\"";
  SECURITY_ATTRIBUTES inherited{};
  inherited.nLength = sizeof inherited;
  inherited.bInheritHandle = TRUE;
  HANDLE readEnd, writeEnd;
  if (!CreatePipe(&readEnd, &writeEnd, &inherited, 0)) throw std::runtime_error("no pipe");
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  SetEnvironmentVariableW(L"LUMAVEIL_DLL", dll ? dll->c_str() : nullptr);
  PROCESS_INFORMATION process;
  const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                      &startup, &process);
  SetEnvironmentVariableW(L"LUMAVEIL_DLL", nullptr);
  CloseHandle(writeEnd);
  if (!started) throw std::runtime_error("the turn cannot start");
  std::string output;
  char chunk[256];
  for (DWORD read; ReadFile(readEnd, chunk, sizeof chunk, &read, nullptr) && read > 0;)
    output.append(chunk, read);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 1;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  CloseHandle(readEnd);
  Turn turn;
  if (status != 0 || std::sscanf(output.c_str(), "%lf %lf", &turn.seconds, &turn.peakBytes) != 2)
    throw std::runtime_error(std::string("a turn failed: ") + kind.name);
  return turn;
}

// The peer where no earlier DLL is named: the file read whole into memory, as the filter reads it.
Turn ReadWhole(const std::wstring& fileName) {
  std::vector<char> bytes(std::filesystem::file_size(fileName));
  return {seconds_taken([&] {
            std::ifstream file(std::filesystem::path(fileName), std::ios::binary);
            file.read(bytes.data(), bytes.size());
          }),
          0};
}

std::optional<std::wstring> PeerDll() {
  const wchar_t* named = _wgetenv(L"LUMAVEIL_PEER_DLL");
  if (!named || !*named) return std::nullopt;
  return std::wstring(named);
}

// A peer that is no DLL has no peak working set of its own.
void PrintRow(const std::string& name, const std::string& peer, Turn ours, Turn theirs) {
  constexpr double kMiB = 1 << 20;
  std::printf("| %-66s | %8.1f | %-17s | %8.1f | %5.2f | %8.1f |", name.c_str(), ours.seconds * 1e3,
              peer.c_str(), theirs.seconds * 1e3, ours.seconds / theirs.seconds, ours.peakBytes / kMiB);
  if (theirs.peakBytes > 0) {
    std::printf(" %8.1f | %5.2f |\n", theirs.peakBytes / kMiB, ours.peakBytes / theirs.peakBytes);
  } else {
    std::printf(" %8s | %5s |\n", "", "");
  }
  std::fflush(stdout);
}

}  // namespace

void MeasurePictureLoads(const std::regex& pattern) {
  const std::optional<std::wstring> peer = PeerDll();
  bool headed = false;
  for (const Kind& kind : kKinds) {
    const std::string name =
        std::string("DLL: first frame of ") + kind.name + (kind.growing ? ", median" : "");
    if (!std::regex_search(name, pattern)) continue;
    if (!headed) {
      std::printf("\n| %-66s | %8s | %-17s | %8s | %5s | %8s | %8s | %5s |\n", "picture load", "ms", "peer",
                  "ms", "ratio", "peak MiB", "peer's", "ratio");
      std::printf("|%s|---------:|-------------------|---------:|------:|---------:|---------:|------:|\n",
                  std::string(68, '-').c_str());
      headed = true;
    }
    PictureFile file;
    const std::wstring fileName = file.Name();
    kind.write(fileName);
    const uintmax_t written = std::filesystem::file_size(fileName);
    Turn ours{1e9, 1e18}, theirs{1e9, 1e18};
    const auto keepBest = [](Turn& best, Turn turn) {
      best = {std::min(best.seconds, turn.seconds), std::min(best.peakBytes, turn.peakBytes)};
    };
    for (int turn = 0; turn < kTurns; ++turn) {
      // Each turn starts from the same file: what a growing one added is cut off again.
      keepBest(ours, TurnWith(kind, fileName, std::nullopt));
      std::filesystem::resize_file(fileName, written);
      keepBest(theirs, peer ? TurnWith(kind, fileName, peer) : ReadWhole(fileName));
      std::filesystem::resize_file(fileName, written);
    }
    PrintRow(name, peer ? "LUMAVEIL_PEER_DLL" : "reading the file", ours, theirs);
  }
}

bool RunPictureLoadTurn() {
  int argc = 0;
  wchar_t** const argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv || argc != 4 || std::wstring(argv[1]) != L"--picture-load") return false;
  const auto kind =
      std::ranges::find_if(kKinds, [&](const Kind& each) { return argv[2] == std::wstring(each.code); });
  if (kind == std::end(kKinds)) throw std::runtime_error("no such kind of picture file");
  const Turn turn = FirstFrame(*kind, argv[3]);
  std::printf("%.9f %.0f\n", turn.seconds, turn.peakBytes);
  return true;
}

}  // namespace lumaveil::bench
