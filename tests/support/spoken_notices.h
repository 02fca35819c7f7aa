#pragma once
// The notices a listener hears while an action runs.

#include <QCoreApplication>
#include <QStringList>
#include <functional>

/// Runs the action and its events and gives the notices added to `heard`
/// meanwhile (the list is emptied first).
inline QStringList NoticesDuring(QStringList& heard, const std::function<void()>& action) {
  QCoreApplication::processEvents();
  heard.clear();
  action();
  QCoreApplication::processEvents();
  return heard;
}
