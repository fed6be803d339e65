// A login answer past its cap: the local panel's "huge" mode sends 48 MB for the 32 MB cap
// of a small answer. What the cut costs in memory, and that the user hears the right cause.
// Without a bound on the reply's read buffer Qt's network thread read far ahead of the cap
// while the interface thread copied (peak growth 177 to 192 MB for the 32 MB cap).

#include "memory_credential_store.h"
#include "platform/credentials/credential_store.h"
#include "repository/api/http_client.h"
#include "repository/api/panel_failure.h"
#include "resident_size.h"
#include "support/panel_fixture.h"
#include "support/test_support.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>

#include <cstdio>

namespace {

PanelFixture *s_panel = nullptr;

void BM_OversizedLoginAnswer(benchmark::State &state)
{
    const QUrl login(s_panel->address() + QStringLiteral("/player_api.php?username=demo&password=demo"));
    for (auto _ : state) {
        s_panel->misbehave(QStringLiteral("login"), QStringLiteral("huge"), 0, 1);
        if (!resetPeakMemory()) {
            state.SkipWithError("the peak resident size (VmHWM) cannot be reset here");
            return;
        }
        const long residentBefore = statusKb("VmRSS");
        QElapsedTimer clock;
        clock.start();
        const HttpReply reply = QCoro::waitFor(HttpClient::get(login));
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        const long peakGrowthKb = statusKb("VmHWM") - residentBefore;
        if (failureOf(reply) != PanelFailure::TooLarge) {
            state.SkipWithError("the answer was not refused as too large");
            return;
        }
        state.counters["peak_growth_MB"] = peakGrowthKb / 1024.0;
        std::printf("\nanswer cut at %lld MB: peak memory growth %.1f MB (target < 2 x the cap)\n\n",
                    static_cast<long long>(HttpClient::kMaxAnswerBytes / (1024 * 1024)), peakGrowthKb / 1024.0);
        std::fflush(stdout);
    }
}
BENCHMARK(BM_OversizedLoginAnswer)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    CredentialStore::setInstance(std::make_unique<MemoryCredentialStore>());
    useFreshDataDirectory();
    PanelFixture panel(PanelFixture::Options{0, 0, 0, false, {}});
    s_panel = &panel;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
