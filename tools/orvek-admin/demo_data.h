#pragma once

class TFrm_DataModule;

// A few customers, service items, diagnoses and one invoice, so a new user has
// something to look at.
void addDemoData(TFrm_DataModule& module);
