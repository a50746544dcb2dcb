// Messages shown to the user. Logic without widgets calls these; the program
// installs a handler that shows real dialogs, tests install a recorder.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace dovra {

class MessageHandler {
public:
    virtual ~MessageHandler() = default;
    // A modal box with only an OK button; caption empty means AppTitle.
    virtual void message(const QString& text, const QString& caption) = 0;
    // A Yes/No question; true for Yes. `defaultNo` makes No the default button.
    virtual bool question(const QString& text, const QString& caption, bool defaultNo) = 0;
    // A confirmation that closes itself after one second (e.g. "保存しました。").
    virtual void notice(const QString& text) = 0;
};

// The handler in force (never null: without one, messages go to stderr and
// questions are answered No).
MessageHandler& Messages();
// Installs a handler; returns the previous one. nullptr restores the default.
MessageHandler* SetMessageHandler(MessageHandler* h);

void ShowMsgBox(const QString& text, const QString& caption = {});
bool AskYesNo(const QString& text, bool defaultNo = false, const QString& caption = {});
void ShowAutoCloseMsg(const QString& text);
// Runs `step`; an error it throws shows the general error message
// (kMsgGeneralError) instead of leaving the handler. True when it ran through.
bool RunShowingGeneralError(const std::function<void()>& step);

// For tests: records every message and answers questions from a queue
// (Yes when the queue is empty unless `defaultAnswer` says otherwise).
class RecordingMessages : public MessageHandler {
public:
    RecordingMessages() { prev_ = SetMessageHandler(this); }
    ~RecordingMessages() override { SetMessageHandler(prev_); }
    void message(const QString& text, const QString&) override { messages << text; all << text; }
    bool question(const QString& text, const QString&, bool) override {
        questions << text;
        all << text;
        if (answers.isEmpty()) return defaultAnswer;
        return answers.takeFirst();
    }
    void notice(const QString& text) override { notices << text; all << text; }
    QStringList messages, questions, notices, all;
    QList<bool> answers;
    bool defaultAnswer = true;

private:
    MessageHandler* prev_ = nullptr;
};

}  // namespace dovra
