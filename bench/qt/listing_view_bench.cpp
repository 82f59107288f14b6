// quarnel-qt-bench: how soon a listing is on screen. Opens a 64 KB file of
// machine code in the Qt window (offscreen) and switches between the hex dump
// and the reassembly; each iteration is the command plus the list's repaint,
// so the figure is command-to-pixels.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListView>
#include <QStringListModel>
#include <QTemporaryDir>
#include <fstream>
#include <memory>

#include "platform/posix/posix_file_port.h"
#include "qt/viewer_app.h"
#include "shell/commands.h"

namespace {

// 65,536 bytes of plausible AC1 machine code: text output (RST 18h, which also
// makes the file machine code to the kind rules), loads, calls, jumps and returns.
std::string MachineCode() {
  const unsigned char routine[] = {
      0xDF, 0x0C, 'H',  'A',  'L',  'L',  'O',  0x0D, 0x00,  // RST 18h and its text
      0x3E, 0x41, 0xCD, 0x0C, 0x00, 0x21, 0x00, 0x18,        // LD A,41h; CALL 000Ch; LD HL,1800h
      0x06, 0x10, 0x7E, 0x23, 0x10, 0xFC, 0xFE, 0x0D,        // LD B,10h; LD A,(HL); INC HL; DJNZ; CP 0Dh
      0x20, 0x02, 0x18, 0xF4, 0xC3, 0x00, 0x20, 0xC9,        // JR NZ; JR; JP 2000h; RET
  };
  std::string bytes;
  while (bytes.size() < 65536) bytes.append(reinterpret_cast<const char*>(routine), sizeof routine);
  bytes.resize(65536);
  return bytes;
}

struct Session {
  Session() {
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    path = (files.path() + QStringLiteral("/CODE_2000_FFFF_2000.BIN")).toStdString();
    std::ofstream(path, std::ios::binary) << MachineCode();
    app = std::make_unique<quarnel::qt::ViewerApp>(port, quarnel::FetchResult{quarnel::FetchCode::Found, path});
    app->Open();
    QApplication::processEvents();
  }
  // The command, the list's laying out of its rows, and its paint.
  void Command(int id) {
    app->Shell().OnCommand(id, 0, false);
    QListView& list = app->Window().List();
    list.doItemsLayout();
    list.viewport()->repaint();
  }
  QTemporaryDir config;
  QTemporaryDir files;
  std::string path;
  quarnel::PosixFilePort port;
  std::unique_ptr<quarnel::qt::ViewerApp> app;
};

// Made on first use and ended before the application, which its widgets need.
std::unique_ptr<Session> theSession;

Session& TheSession() {
  if (!theSession) theSession = std::make_unique<Session>();
  return *theSession;
}

void BM_HexDumpToReassemblyOnScreen(benchmark::State& state) {
  Session& session = TheSession();
  for (auto _ : state) {
    state.PauseTiming();
    session.Command(quarnel::command::HexDump);
    state.ResumeTiming();
    session.Command(quarnel::command::TextView);
  }
  state.counters["lines"] = session.app->Window().Model().rowCount();
}
BENCHMARK(BM_HexDumpToReassemblyOnScreen)->Unit(benchmark::kMillisecond);

void BM_ReassemblyToHexDumpOnScreen(benchmark::State& state) {
  Session& session = TheSession();
  for (auto _ : state) {
    state.PauseTiming();
    session.Command(quarnel::command::TextView);
    state.ResumeTiming();
    session.Command(quarnel::command::HexDump);
  }
  state.counters["lines"] = session.app->Window().Model().rowCount();
}
BENCHMARK(BM_ReassemblyToHexDumpOnScreen)->Unit(benchmark::kMillisecond);

// Why the list sets uniform item sizes: a view over 40,000 lines, shown anew,
// with the option (argument 1) and without it (0).
void BM_ListViewOf40000Lines(benchmark::State& state) {
  QStringList lines;
  for (int i = 0; i < 40000; ++i) lines << QStringLiteral("%1h: C3 00 20 CD 0C 00  JP 2000h").arg(i, 4, 16);
  QStringListModel model;
  QListView view;
  view.setUniformItemSizes(state.range(0) != 0);
  view.resize(660, 440);
  view.show();
  for (auto _ : state) {
    view.setModel(nullptr);
    model.setStringList(lines);
    view.setModel(&model);
    view.doItemsLayout();
    view.viewport()->repaint();
  }
}
BENCHMARK(BM_ListViewOf40000Lines)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  theSession.reset();
  return 0;
}
