// The effects' part of the trace, for scripted runs: written into a tank's or a shell's trace entry by
// whoever writes that entry.
#pragma once

class CJsonLine;
class CEffect;
class CDamage;
class CLanding;

// "effects": the flash timer, the firing smoke's particles in use, the flames' picture, the smoke
// column's particles in use and its spawn delay, the track dust's particles in use, and the cloud's
// alpha and whether it is running.
void WriteEffectTrace(CJsonLine& json, const CEffect& effect);
// "impact": the tank-impact smoke's picture and the ground cloud's alpha.
void WriteImpactTrace(CJsonLine& json, const CDamage& damage, const CLanding& landing);
