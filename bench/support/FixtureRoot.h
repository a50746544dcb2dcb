// A temporary data root with a fresh database for a benchmark, made by the
// tests' DataRootFixture (link dovra_testsupport).
#pragma once

#include "tests/support/DataRootFixture.h"

namespace dovra::bench {

class FixtureRoot : public test::DataRootFixture {
public:
    void Start() { SetUp(); }
    void Stop() { TearDown(); }
    void TestBody() override {}
};

}  // namespace dovra::bench
