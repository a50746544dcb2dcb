// Another machine in a test: a data module of its own connected to the same
// database, and a scope that makes it (and its machine name) the current one.
#pragma once

#include "core/UBRA_DataControl.h"

#include <chrono>
#include <memory>
#include <thread>

namespace dovra::test {

class OtherMachine {
public:
    // `user`: the user running the program there (empty: the machine alone).
    explicit OtherMachine(QString name, QString user = {})
        : name_(std::move(name)), user_(std::move(user)), data_(std::make_unique<TUBRAData>()) {
        data_->Connect(DBConnectString);
    }
    const QString& name() const { return name_; }
    TUBRAData* data() { return data_.get(); }

    // While alive, UBRAData, MyPCName and MyLockUser are this machine's.
    class Scope {
    public:
        explicit Scope(OtherMachine& m) : prevData_(UBRAData), prevName_(MyPCName), prevUser_(MyLockUser) {
            UBRAData = m.data();
            MyPCName = m.name();
            MyLockUser = m.user_;
        }
        ~Scope() {
            UBRAData = prevData_;
            MyPCName = prevName_;
            MyLockUser = prevUser_;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        TUBRAData* prevData_;
        QString prevName_;
        QString prevUser_;
    };

private:
    QString name_;
    QString user_;
    std::unique_ptr<TUBRAData> data_;
};

// Another machine finishing its save while this one waits for it: commits
// `tr` (of the other machine's connection) from a thread of its own after
// `delay`, so that a save that waits in the engine can go on. Joins when
// destroyed.
class CommitLater {
public:
    CommitLater(db::Transaction& tr, std::chrono::milliseconds delay)
        : thread_([&tr, delay] {
              std::this_thread::sleep_for(delay);
              if (tr.active()) tr.commit();
          }) {}
    ~CommitLater() { thread_.join(); }
    CommitLater(const CommitLater&) = delete;
    CommitLater& operator=(const CommitLater&) = delete;

private:
    std::thread thread_;
};

}  // namespace dovra::test
