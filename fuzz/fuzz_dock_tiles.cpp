// The Dock's preference file, binary or XML, read into tiles, settings and a signature.
#include "FuzzInput.h"
#include "core/dock/DockApplicator.h"
#include "fakes/FakeBundleInspector.h"
#include "fakes/FakeDockPreferenceDomain.h"
#include "fakes/FakeProcessRunner.h"
#include "fakes/FakeWorkspace.h"
#include "plist/PlistValue.h"

using namespace moorvane;

// The bundle inspector, workspace and process runner are static and outlive each input; only the
// preference domain is made anew, so each input's preferences start empty.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static const fakes::FakeBundleInspector bundles{
        {QStringLiteral("/Applications/Safari.app"), QStringLiteral("com.apple.Safari")},
        {QStringLiteral("/System/Applications/Mail.app"), QStringLiteral("com.apple.mail")}};
    static const fakes::FakeWorkspace workspace;
    static fakes::FakeProcessRunner processes;
    fakes::FakeDockPreferenceDomain domain;
    // Input that does not load as Dock preferences ends the run before any read.
    if (!domain.load(PlistValue::fromBytes(fuzz::bytes(data, size)))) {
        return 0;
    }
    const DockApplicator applicator(domain, bundles, workspace, processes);
    // Every read runs on the same loaded domain and its result is dropped: only a crash or a
    // sanitizer finding counts.
    applicator.readPinnedItems();
    applicator.readOtherItems();
    applicator.readRawPersistentApps();
    applicator.readAppearance();
    applicator.readLiveSignature();
    return 0;
}
