/*
 * Owns a raw vertex array. Allocate replaces it, SetData fills one checked slot, and the
 * destructor frees it.
 */
#include "Render/RenderData.h"

#include "Log/ReportAssert.h"

namespace Corvane {

RenderData::~RenderData()
{
    delete[] mVertexData;
}

void RenderData::Allocate(uint32_t count)
{
    delete[] mVertexData;
    // A count of zero leaves no array, so SetData then refuses every index.
    mVertexData = count ? new Vertex[count] : nullptr;
    mVertexCount = count;
}

void RenderData::SetData(uint32_t index, float x, float y, float z, float u, float v)
{
    if (!mVertexData) {
        CORVANE_CHECK(false, "mVertexData==NULL (RenderData::SetData)");
        return;
    }
    if (index >= mVertexCount) {
        CORVANE_CHECK(false, "RenderData::SetData (index>=mVertexCount)");
        return;
    }
    mVertexData[index] = Vertex{x, y, z, 0xFFFFFFFF, u, v};
}

} // namespace Corvane
