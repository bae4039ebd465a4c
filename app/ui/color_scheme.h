#pragma once
// Colour scheme generation after Material Design 3: the HCT colour space
// (CAM16 hue and chroma with L* tone), tonal palettes and the tonal spot
// scheme at standard contrast. Colours are 0xAARRGGBB.

#include <QtGlobal>

namespace md3 {

using Argb = quint32;

// A colour in CAM16 under the standard viewing conditions (sRGB, D65,
// adapted luminance 200 / pi * Y(50), grey background, average surround).
struct Cam16 {
    double hue = 0;
    double chroma = 0;
    double j = 0;
    double q = 0;
    double m = 0;
    double s = 0;
    static Cam16 fromArgb(Argb argb);
};

struct Hct {
    double hue = 0;
    double chroma = 0;
    double tone = 0;
    Argb argb = 0xff000000;
    static Hct fromArgb(Argb argb);
    // The sRGB colour of that hue and tone with the chroma nearest the asked one.
    static Hct from(double hue, double chroma, double tone);
};

double lstarFromArgb(Argb argb);
Argb argbFromLstar(double lstar);

// All tones of one hue and chroma.
struct TonalPalette {
    double hue = 0;
    double chroma = 0;
    Argb tone(double t) const;
};

// Every role of a scheme, generated from one seed.
struct Scheme {
    bool dark = false;
    Argb primary, onPrimary, primaryContainer, onPrimaryContainer, inversePrimary;
    Argb primaryFixed, primaryFixedDim, onPrimaryFixed, onPrimaryFixedVariant;
    Argb secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    Argb secondaryFixed, secondaryFixedDim, onSecondaryFixed, onSecondaryFixedVariant;
    Argb tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    Argb tertiaryFixed, tertiaryFixedDim, onTertiaryFixed, onTertiaryFixedVariant;
    Argb error, onError, errorContainer, onErrorContainer;
    Argb surface, surfaceDim, surfaceBright, onSurface, surfaceVariant, onSurfaceVariant;
    Argb surfaceContainerLowest, surfaceContainerLow, surfaceContainer, surfaceContainerHigh,
        surfaceContainerHighest;
    Argb inverseSurface, inverseOnSurface, outline, outlineVariant, shadow, scrim, surfaceTint;
};

// The tonal spot variant at standard contrast.
Scheme tonalSpot(Argb seed, bool dark);

} // namespace md3
