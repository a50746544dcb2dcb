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
    explicit OtherMachine(QString name) : name_(std::move(name)), data_(std::make_unique<TUBRAData>()) {
        data_->Connect(DBConnectString);
    }
    const QString& name() const { return name_; }
    TUBRAData* data() { return data_.get(); }

    // While alive, UBRAData and MyPCName are this machine's.
    class Scope {
    public:
        explicit Scope(OtherMachine& m) : prevData_(UBRAData), prevName_(MyPCName) {
            UBRAData = m.data();
            MyPCName = m.name();
        }
        ~Scope() {
            UBRAData = prevData_;
            MyPCName = prevName_;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        TUBRAData* prevData_;
        QString prevName_;
    };

private:
    QString name_;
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
