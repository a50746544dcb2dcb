#include "core/Messages.h"

#include "core/MessageTexts.h"

#include <cstdio>

namespace dovra {

namespace {
class StderrMessages : public MessageHandler {
public:
    void message(const QString& text, const QString&) override {
        std::fprintf(stderr, "[message] %s\n", text.toLocal8Bit().constData());
    }
    bool question(const QString& text, const QString&, bool) override {
        std::fprintf(stderr, "[question, answered No] %s\n", text.toLocal8Bit().constData());
        return false;
    }
    void notice(const QString& text) override {
        std::fprintf(stderr, "[notice] %s\n", text.toLocal8Bit().constData());
    }
};
StderrMessages g_default;
MessageHandler* g_handler = &g_default;
}  // namespace

MessageHandler& Messages() { return *g_handler; }

MessageHandler* SetMessageHandler(MessageHandler* h) {
    MessageHandler* prev = g_handler == &g_default ? nullptr : g_handler;
    g_handler = h ? h : &g_default;
    return prev;
}

void ShowMsgBox(const QString& text, const QString& caption) { Messages().message(text, caption); }
bool AskYesNo(const QString& text, bool defaultNo, const QString& caption) {
    return Messages().question(text, caption, defaultNo);
}
void ShowAutoCloseMsg(const QString& text) { Messages().notice(text); }

bool RunShowingGeneralError(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
        return false;
    }
}

}  // namespace dovra
