// The null backend: the shared state machine with no GPU behind it. It accepts every hook, counts as the
// GL backend would (the accounting is shared) and records each draw for the tests.
#include <utility>
#include <vector>

#include "platform/graphics/internal/device_base.h"

namespace {

class NullDevice final : public D3DDeviceBase {
public:
    explicit NullDevice(NullRecords records) : keepRecords_(records == NullRecords::KEPT) {}
    ~NullDevice() override { FreeAllGeometry(); }

    HRESULT Reset(D3DPRESENT_PARAMETERS*) override { return D3D_OK; }
    bool ReadBackBuffer(std::vector<std::uint32_t>&) override { return false; }

    std::vector<NullDrawRecord> TakeRecords() {
        std::vector<NullDrawRecord> taken = std::exchange(records_, {});
        records_.reserve(taken.size()); // the next frame is likely the same size
        return taken;
    }

protected:
    void BackendApplyState(const RenderState&) override {}
    void BackendBindTexture(const TextureImpl*) override {}
    void BackendDrawBatch(const QuadBatch&) override {}
    void BackendUploadGeometry(GeometryRecord&, const MeshGeometry&) override {}
    std::uint32_t BackendDrawGeometry(GeometryRecord&, UINT, UINT) override { return 0; }
    void BackendFreeGeometry(GeometryRecord&) override {}
    void BackendClear(DWORD, D3DCOLOR, float, DWORD) override {}
    void BackendPresent() override {}
    bool BackendDraws() const override { return false; }
    void BackendCreateTexture(TextureImpl&) override {}
    void BackendUpdateTexture(TextureImpl&, UINT, UINT, UINT, UINT) override {}
    void BackendDestroyTexture(TextureImpl&) override {}
    void RecordDraw(const NullDrawRecord& record) override {
        if (!keepRecords_) return;
        // A long run that never takes its records keeps only the newest ones, not all its memory.
        if (records_.size() >= kRecordLimit)
            records_.erase(records_.begin(), records_.begin() + kRecordLimit / 2);
        records_.push_back(record);
    }

private:
    static constexpr std::size_t kRecordLimit = 1 << 17;
    const bool keepRecords_;
    std::vector<NullDrawRecord> records_;
};

} // namespace

IDirect3DDevice9* CreateNullDevice(NullRecords records) {
    return new NullDevice(records);
}

std::vector<NullDrawRecord> TakeNullDrawRecords(IDirect3DDevice9* device) {
    if (auto* null = dynamic_cast<NullDevice*>(device)) return null->TakeRecords();
    return {};
}
