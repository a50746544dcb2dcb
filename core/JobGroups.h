// The job groups of a customer invoice with job totals (pattern 4): its lines,
// in the order of the slip list and the prints (by URI_SORT_KM, URI_KMID, ...),
// stand in groups of one job each, and every group has a heading with the
// job's name and a job total. The slip list, the CSV of the invoice's lines
// and the printed invoices all group by this one rule:
//   - a line of a job starts a group when its job differs from the open
//     group's job;
//   - a line saved without a job (URI_KMID 0) never starts a group: it has no
//     heading of its own and its amount counts into the open group's total,
//     or, before the first group, into the first group that follows; so the
//     job totals always add up to the invoice's total.
// Job 0 is therefore never a group, and never handed to the job order dialog.
#pragma once

namespace dovra {

class JobGroups {
public:
    // Called once per line in order: true when the line starts a new group
    // (the caller writes the previous group's total, if startedBefore(), and
    // the new heading).
    bool startsGroup(int kmId) {
        if (kmId == 0 || kmId == openJob_) return false;
        startedBefore_ = openJob_ != 0;
        openJob_ = kmId;
        return true;
    }
    // Whether a group was open before the one startsGroup() just opened (its
    // total is due); false for the first group.
    bool startedBefore() const { return startedBefore_; }

private:
    int openJob_ = 0;
    bool startedBefore_ = false;
};

}  // namespace dovra
