; Codeadressen, die erst spaeter angesprungen werden: ein RST-Vektor im
; Arbeitsspeicher, eine Ruecksprungadresse auf dem Stapel, ein Zeiger in IX.
VEKT8   EQU 1802h
        ORG 2000h
init:   LD A,0C3h
        LD (VEKT8),A
        LD HL,keyhandler
        LD (VEKT8+1),HL
        LD DE,resume
        PUSH DE
        LD IX,worker
        JP (IX)
keyhandler:
        IN A,(04h)
        AND 7Fh
        RET
worker: LD B,4
wloop:  RST 08h
        RST 10h
        DJNZ wloop
        RET
resume: LD HL,(VEKT8+1)
        LD DE,keyhandler
        OR A
        SBC HL,DE
        RET Z
        JP init
        END
