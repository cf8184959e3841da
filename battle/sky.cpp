// The sky sphere's placement: a hundred times its model size, centred on the origin, for the whole run.
#include "battle/sky.h"

CSky g_Sky;

CSky::CSky() {
    D3DXMATRIX scaling;
    D3DXMATRIX translation;
    D3DXMatrixScaling(&scaling, 100, 100, 100);
    D3DXMatrixTranslation(&translation, 0, 0, 0);
    WorldMatrix = scaling * translation;
}
