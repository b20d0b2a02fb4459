// The printer paper's sizes in world units, as the print set-up stored them (a Letter page when
// no printer size is known yet), and the print box that follows the spectrum picture.
#pragma once

double PrinterPaperWidthWorld();
double PrinterPaperHeightWorld();

// The print box height (world units) for a picture of picWidth x picHeight twips: the paper's
// width at the picture's aspect ratio, held to the paper's height at the print scale (what the
// layout dialog's "Full" gives; at scales above 1, at scale 1, so that the box keeps the
// picture's shape) and to the 20 to 1000 mm the dialog allows. A tall, narrow picture so never
// asks for a box the page cannot hold.
float PrintBoxHeightForPicture(double picWidth, double picHeight);
