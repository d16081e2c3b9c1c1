#pragma once
// The one guard every window handler runs through: a failing handler shows its error's
// text in a message box and the program goes on. No exception crosses the event loop.

#include "sheet/ProtocolError.h"
#include "ui/Prompts.h"

#include <exception>
#include <new>

// Runs the handler; returns false when it failed (the error has then been shown).
template <class Handler>
bool Guarded(Prompts &prompts, QWidget *parent, Handler &&handler) {
  try {
    handler();
    return true;
  } catch (const sheet::ProtocolError &error) {
    prompts.showError(parent, error.message());
  } catch (const std::bad_alloc &) {
    prompts.showError(parent, QStringLiteral("Nedostatek paměti."));
  } catch (const std::exception &error) {
    prompts.showError(parent, QString::fromLocal8Bit(error.what()));
  }
  return false;
}
