// velkaro_datagen DATA_DIR TEXTS_DIR — makes every picture, model and sound the game loads, procedurally
// and the same bytes on every run, and beside the data folder a contact sheet of the pictures and the
// desktop's icons (icons/hicolor/…). The tables of texts (TEXTS_DIR/<language>.po) go into data/po/ as
// they are. Files it does not make (the player's save file) are left alone.
#include <chrono>
#include <cstdio>
#include <memory>

#include "generators.h"
#include "tasks.h"
#include "worded.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_DIR TEXTS_DIR\n", argv[0]);
        return 2;
    }
    std::filesystem::path data = std::filesystem::path(argv[1]).lexically_normal();
    if (data.filename().empty()) data = data.parent_path();
    std::filesystem::path above = data.has_parent_path() ? data.parent_path() : std::filesystem::path(".");

    auto start = std::chrono::steady_clock::now();
    const std::filesystem::path texts = argv[2];
    datagen::DataOut copies(data);
    const std::vector<std::string> languages = datagen::CopyTextTables(copies, texts);
    // The game's own language writes the data folder's pictures; every other one its own subfolder.
    std::vector<std::unique_ptr<datagen::DataOut>> outs;
    outs.push_back(std::make_unique<datagen::DataOut>(data, "ja", datagen::ReadTextTable(texts, "ja")));
    for (const std::string& language : languages)
        if (language != "ja")
            outs.push_back(std::make_unique<datagen::DataOut>(data / language, language,
                                                              datagen::ReadTextTable(texts, language)));
    datagen::DataOut& out = *outs.front();
    using Step = void (*)(datagen::DataOut&);
    // The heaviest steps first, so the cores stay busy to the end.
    const Step steps[] = {datagen::MakeMusic,         datagen::MakeTerrainModels, datagen::MakeEffectImages,
                          datagen::MakeSoundEffects,  datagen::MakeTankModels,    datagen::MakeEnemyModels,
                          datagen::MakeGarageModel,   datagen::MakeCommonImages,  datagen::MakeBattleUiImages,
                          datagen::MakeSightSheet,    datagen::MakeMenuImages,    datagen::MakeBriefingImages,
                          datagen::MakeUpgradeImages, datagen::MakeSettingsImages};
    const Step worded[] = {datagen::MakeScreenImages,  datagen::MakeGarageWords,  datagen::MakeCommonWords,
                           datagen::MakeBattleUiWords, datagen::MakeMenuWords,    datagen::MakeBriefingWords,
                           datagen::MakeUpgradeWords,  datagen::MakeSettingsWords};
    std::vector<std::function<void()>> tasks;
    for (Step s : steps) tasks.emplace_back([s, &out] { s(out); });
    for (auto& language : outs)
        for (Step s : worded) tasks.emplace_back([s, &language] { s(*language); });
    tasks.emplace_back([&out, &above] { datagen::MakeDesktopIcons(out, above / "icons"); });
    datagen::RunAll(tasks);
    // The contact sheet shows the game's own pictures; the fit report every language's words.
    datagen::WriteContactSheet(out, above / "contact_sheet.png");
    std::vector<const datagen::DataOut*> reported;
    for (const auto& language : outs) reported.push_back(language.get());
    datagen::WriteFitReport(reported, above / "text_fit.txt");
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::printf("datagen: %zu pictures and the models and sounds in %s (%lld ms)\n", out.Pictures().size(),
                data.string().c_str(), static_cast<long long>(ms.count()));
    return 0;
}
