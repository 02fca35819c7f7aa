#pragma once

#include <QObject>

class QAction;
class QWidget;

namespace app {

class CaptureWindow;
class FileOpener;
class TForm1;

/// The capture's entries at the end of the screen's menu, after a
/// separator: "Ouvrir…" (Ctrl+O, also a shortcut of the main window), which
/// opens a capture or an exercise file; "Capture…", the tool window of the
/// capture's channel and step; "Afficher l'ajustement" (checkable, off at
/// start), the fitted curve on the screen; "Fermer la capture". The last
/// three are greyed while no capture is open.
class CaptureActions : public QObject {
  Q_OBJECT

 public:
  CaptureActions(TForm1& form, QWidget& screen);

  QAction* open;
  QAction* settings;
  QAction* showFit;  ///< checkable
  QAction* close;

  FileOpener& Opener() const { return *opener_; }
  /// The tool window "Capture", or nullptr before it was first opened.
  CaptureWindow* Window() const { return window_; }

 private:
  void OpenSettings();
  /// The entries follow the capture: greyed without one.
  void Follow();

  TForm1& form_;
  FileOpener* opener_;
  CaptureWindow* window_ = nullptr;
};

}  // namespace app
