; Eine Datei, die mit Daten beginnt: der Name KURVE_2000_20FF_2040.BIN
; nennt 2040h als dritte Adresse, den Start.
        ORG 2000h
sinus:  DEFB 0,6,12,19,25,31,37,43,49,54,60,65,71,76,81,85
        DEFB 90,94,98,102,106,109,112,115,117,120,122,123,125,126,126,127
        DEFB 127,127,126,126,125,123,122,120,117,115,112,109,106,102,98,94
        DEFB 90,85,81,76,71,65,60,54,49,43,37,31,25,19,12,6
start:  LD HL,sinus
        LD B,64
plot:   LD A,(HL)
        SRL A
        SRL A
        SRL A
        LD C,A
        PUSH BC
        LD B,C
        INC B
bar:    LD A,'#'
        RST 10h
        DJNZ bar
        LD A,0Dh
        RST 10h
        POP BC
        INC HL
        DJNZ plot
        RET
        END
