// Private to the GL backend: the one shader program that does the fixed-function work the game uses, and
// the locations of its inputs.
//
// Vertex stage: position × world-view × projection with Direct3D's depth range moved to GL's and y turned
// so that row 0 of the back buffer is the top; one directional light evaluated per vertex (diffuse,
// ambient, emissive, specular from the half vector toward a local viewer), or the vertex colour when
// lighting is off; texture coordinates through the COUNT2 transform. Fragment stage: texture stage 0's
// colour and alpha operations over texture and diffuse, then the specular sum.
#pragma once

#include <epoxy/gl.h>

enum GlAttribute : GLuint { ATTRIB_POSITION = 0, ATTRIB_NORMAL = 1, ATTRIB_COLOR = 2, ATTRIB_TEXCOORD = 3 };

struct GlFixedFunctionProgram {
    GLuint program = 0;
    GLint worldView = -1, projection = -1, normalMatrix = -1, texMatrix = -1, texTransform = -1;
    GLint lighting = -1, lightOn = -1, toLight = -1, lightDiffuse = -1, lightSpecular = -1, lightAmbient = -1;
    GLint matDiffuse = -1, matAmbient = -1, matSpecular = -1, matEmissive = -1, matPower = -1;
    GLint globalAmbient = -1, specularOn = -1, normalize = -1, diffuseFromVertex = -1;
    GLint colorOp = -1, colorArg1 = -1, colorArg2 = -1, alphaOp = -1, alphaArg1 = -1, alphaArg2 = -1;
    GLint texture = -1;
};

// Compiles and links; false (with the driver's log on stderr) when the driver refuses.
bool BuildFixedFunctionProgram(GlFixedFunctionProgram* out);
